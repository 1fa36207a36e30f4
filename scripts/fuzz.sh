#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/, then runs each for a bounded time (FUZZ_SECONDS, 60 by default). The working corpus
# grows in build-fuzz/corpus/; crashes land in build-fuzz/artefacts/ and fail the run.
set -euo pipefail
cd "$(dirname "$0")/.."

CIBLES=(requete_http corps_json)
DUREE=$(( ${FUZZ_SECONDS:-60} / ${#CIBLES[@]} ))
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTALVOR_FUZZ=ON -DTALVOR_WINDOW=OFF -DTALVOR_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null

statut=0
for cible in "${CIBLES[@]}"; do
  binaire="build-fuzz/fuzz/talvor_fuzz_${cible}"
  cmake --build build-fuzz -j2 --target "talvor_fuzz_${cible}"
  corpus="build-fuzz/corpus/${cible}"
  mkdir -p "$corpus" build-fuzz/artefacts
  dictionnaire=()
  [ -f "fuzz/${cible}.dict" ] && dictionnaire=(-dict="fuzz/${cible}.dict")
  # One seed past the head limit, so the limit paths are reached from the start.
  if [ "$cible" = requete_http ]; then
    { printf 'GET / HTTP/1.1\r\nX-Remplissage: '; head -c 66000 /dev/zero | tr '\0' 'a'; printf '\r\n\r\n'; } \
      >"$corpus/tete-trop-longue.http"
  fi
  echo "== fuzz ${cible} (${DUREE} s)"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$binaire" -max_total_time="$DUREE" -max_len=70000 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "${dictionnaire[@]}" -artifact_prefix=build-fuzz/artefacts/ \
    "$corpus" "fuzz/corpus/${cible}" || statut=1
done
exit $statut
