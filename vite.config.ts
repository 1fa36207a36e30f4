import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';

const racine = fileURLToPath(new URL('./page', import.meta.url));

export default defineConfig({
  root: racine,
  base: './',
  publicDir: 'assets',
  plugins: [react()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsDir: 'assets',
    sourcemap: false,
    target: 'es2020',
    chunkSizeWarningLimit: 4096,
  },
  server: { port: 5173, strictPort: true, host: '127.0.0.1' },
});
