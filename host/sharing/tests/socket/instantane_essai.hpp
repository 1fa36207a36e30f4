// Test data as the owner's page would push it: the five business tables, accounts with their
// hashes (any hex text serves: the server only compares them), invitations.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace talvor::partage::essai {

using Json = nlohmann::json;

inline constexpr const char* kPaquet = "com.talvor.velisa";
inline constexpr std::array<const char*, 5> kTables = {"reunions_priere", "sujets_intercession", "membres_groupe",
                                                       "enseignements_bibliques", "caisse_velisa"};
inline constexpr const char* kNomOrganisme = "Groupe de prière Béthel";
inline constexpr const char* kCodeInvitation = "482913";

// Deterministic 64-character hex text standing for a PBKDF2 digest.
std::string empreinte(const std::string& graine);
std::string pinHash(const std::string& identifiant);
std::string motDePasseHash(const std::string& identifiant);

Json compteEssai(const std::string& identifiant, const std::string& role, bool premierAcces = false, bool actif = true);

// Accounts: "marie" gestionnaire, "paul" operateur, "luc" lecteur, "awa" operateur at first access
// (invitation kCodeInvitation), "jean" revoked; plus `collaborateursEnPlus` gestionnaires "collab00".. .
// `enregistrementsParTable` records in each of the five tables.
Json instantaneEssai(int enregistrementsParTable = 3, int collaborateursEnPlus = 0);

Json enregistrementEssai(const std::string& table, const std::string& id, int version = 1);

// Sign-in body with the right hashes.
Json corpsConnexion(const std::string& identifiant);

Json upsert(const std::string& table, const Json& record, const std::string& opUuid);
std::string nouvelUuid();

}  // namespace talvor::partage::essai
