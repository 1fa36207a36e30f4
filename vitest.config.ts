import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

export default defineConfig({
  plugins: [react()],
  test: {
    include: ['page/**/*.test.{ts,tsx}'],
    environment: 'node',
    setupFiles: ['page/test-setup.ts'],
    testTimeout: 20000,
  },
});
