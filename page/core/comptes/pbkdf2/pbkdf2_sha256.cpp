// PBKDF2-HMAC-SHA-256 with a 256-bit output, compiled to WebAssembly for pages without WebCrypto
// (construire.sh). The whole iteration loop runs inside the module: a loop driven from script pays a
// crossing into the module and a fresh copy of the digest for every hash, which costs more than the
// hash itself. Each instance holds one derivation; the page writes the secret then the salt into
// zone(), calls preparer() once and iterer() until the count is reached, and reads resultat().

using u8 = unsigned char;
using u32 = unsigned int;
using u64 = unsigned long long;

namespace {

constexpr u32 kCapacite = 1u << 16;
constexpr u32 kTailleBloc = 64;

constexpr u32 kConstantes[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr u32 kEtatInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr u32 rotr(u32 x, u32 n) { return (x >> n) | (x << (32 - n)); }

void compresser(u32 etat[8], const u32 bloc[16]) {
  u32 w[64];
  for (u32 i = 0; i < 16; ++i) w[i] = bloc[i];
  for (u32 i = 16; i < 64; ++i) {
    const u32 a = w[i - 15];
    const u32 b = w[i - 2];
    w[i] = w[i - 16] + (rotr(a, 7) ^ rotr(a, 18) ^ (a >> 3)) + w[i - 7] + (rotr(b, 17) ^ rotr(b, 19) ^ (b >> 10));
  }
  u32 a = etat[0], b = etat[1], c = etat[2], d = etat[3], e = etat[4], f = etat[5], g = etat[6], h = etat[7];
  for (u32 i = 0; i < 64; ++i) {
    const u32 t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kConstantes[i] + w[i];
    const u32 t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  etat[0] += a;
  etat[1] += b;
  etat[2] += c;
  etat[3] += d;
  etat[4] += e;
  etat[5] += f;
  etat[6] += g;
  etat[7] += h;
}

// SHA-256 over bytes of any length, from a given chaining state (an HMAC key block already hashed).
class Sha256 {
 public:
  Sha256(const u32 depart[8], u64 dejaHaches) : total_(dejaHaches) {
    for (u32 i = 0; i < 8; ++i) etat_[i] = depart[i];
    vider();
  }

  void ajouter(const u8* octets, u32 n) {
    for (u32 i = 0; i < n; ++i) ajouterOctet(octets[i]);
  }

  void terminer(u32 sortie[8]) {
    const u64 bits = total_ * 8;
    ajouterOctet(0x80);
    while (remplis_ != 56) ajouterOctet(0);
    bloc_[14] = static_cast<u32>(bits >> 32);
    bloc_[15] = static_cast<u32>(bits);
    compresser(etat_, bloc_);
    for (u32 i = 0; i < 8; ++i) sortie[i] = etat_[i];
  }

 private:
  void vider() {
    for (u32 i = 0; i < 16; ++i) bloc_[i] = 0;
    remplis_ = 0;
  }

  void ajouterOctet(u8 o) {
    bloc_[remplis_ / 4] |= static_cast<u32>(o) << (24 - 8 * (remplis_ % 4));
    ++remplis_;
    ++total_;
    if (remplis_ == kTailleBloc) {
      compresser(etat_, bloc_);
      vider();
    }
  }

  u32 etat_[8];
  u32 bloc_[16];
  u32 remplis_ = 0;
  u64 total_;
};

void versOctets(const u32 mots[8], u8 octets[32]) {
  for (u32 i = 0; i < 32; ++i) octets[i] = static_cast<u8>(mots[i / 4] >> (24 - 8 * (i % 4)));
}

u8 entree[kCapacite];
u32 etatInterne[8];
u32 etatExterne[8];
u32 courant[8];
u32 cumul[8];
u8 sortie[32];

// The chaining state after one block of the key XOR `masque` (the key is at most one block here).
void etatApresCle(const u8 cle[kTailleBloc], u8 masque, u32 etat[8]) {
  u32 bloc[16];
  for (u32 i = 0; i < 16; ++i) {
    bloc[i] = 0;
    for (u32 k = 0; k < 4; ++k) bloc[i] |= static_cast<u32>(cle[4 * i + k] ^ masque) << (24 - 8 * k);
  }
  for (u32 i = 0; i < 8; ++i) etat[i] = kEtatInitial[i];
  compresser(etat, bloc);
}

}  // namespace

extern "C" {

u8* zone() { return entree; }

u32 capacite() { return kCapacite; }

// HMAC key states from the secret (zone()[0, longueurSecret)), then the first block U1 from the salt
// that follows it. Returns 0, or 1 when the two do not fit in the zone.
u32 preparer(u32 longueurSecret, u32 longueurSel) {
  if (longueurSecret > kCapacite || longueurSel > kCapacite - longueurSecret) return 1;
  u8 cle[kTailleBloc] = {};
  if (longueurSecret > kTailleBloc) {
    u32 condense[8];
    Sha256 h(kEtatInitial, 0);
    h.ajouter(entree, longueurSecret);
    h.terminer(condense);
    versOctets(condense, cle);
  } else {
    for (u32 i = 0; i < longueurSecret; ++i) cle[i] = entree[i];
  }
  etatApresCle(cle, 0x36, etatInterne);
  etatApresCle(cle, 0x5c, etatExterne);

  const u8 indiceBloc[4] = {0, 0, 0, 1};
  u32 interne[8];
  Sha256 i(etatInterne, kTailleBloc);
  i.ajouter(entree + longueurSecret, longueurSel);
  i.ajouter(indiceBloc, 4);
  i.terminer(interne);
  u8 octets[32];
  versOctets(interne, octets);
  Sha256 e(etatExterne, kTailleBloc);
  e.ajouter(octets, 32);
  e.terminer(courant);
  for (u32 k = 0; k < 8; ++k) cumul[k] = courant[k];
  return 0;
}

// `n` more iterations: U(j) = HMAC(U(j-1)), folded into the result by XOR. The 32-byte message
// after a key block always pads the same way, so each HMAC is two compressions on ready words.
void iterer(u32 n) {
  u32 bloc[16] = {};
  bloc[8] = 0x80000000;
  bloc[15] = (kTailleBloc + 32) * 8;
  for (u32 j = 0; j < n; ++j) {
    u32 etat[8];
    for (u32 k = 0; k < 8; ++k) {
      etat[k] = etatInterne[k];
      bloc[k] = courant[k];
    }
    compresser(etat, bloc);
    for (u32 k = 0; k < 8; ++k) {
      bloc[k] = etat[k];
      etat[k] = etatExterne[k];
    }
    compresser(etat, bloc);
    for (u32 k = 0; k < 8; ++k) {
      courant[k] = etat[k];
      cumul[k] ^= etat[k];
    }
  }
}

// The derived 32 bytes.
u8* resultat() {
  versOctets(cumul, sortie);
  return sortie;
}

}  // extern "C"
