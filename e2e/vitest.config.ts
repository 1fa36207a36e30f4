import { defineConfig } from 'vitest/config';

// End-to-end suites drive real engines one at a time: the desktop window through
// WebKitWebDriver and Debian's Chromium through playwright-core.
export default defineConfig({
  test: {
    include: ['e2e/**/*.e2e.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 120000,
    hookTimeout: 120000,
  },
});
