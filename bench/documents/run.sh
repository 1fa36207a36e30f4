#!/usr/bin/env bash
# Documents: a landscape list of 1 000 cash-box records to PDF bytes and to the viewer's first sheet,
# against Chromium's own print to PDF of the same print page; then the page's start-up requests and
# bytes, with and without the PDF library forced in. DOCUMENTS_TOURS sets the runs (default 5).
# Results: bench/results/documents.txt, documents-demarrage.txt and the two PDFs.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f page/dist/index.html ] || npm run build >/dev/null
npx vite-node bench/documents/pilote.ts
npx vite-node bench/documents/demarrage.ts
