import { defineConfig } from 'vitest/config';

// The installed package's window, driven through WebKitWebDriver (scripts/test-package.sh).
export default defineConfig({
  test: {
    include: ['packaging/essais/*.e2e.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 120000,
    hookTimeout: 120000,
  },
});
