// Every sentence the update commands hand back to the page, word for word.
#pragma once

#include <string_view>

namespace talvor::maj {

inline constexpr std::string_view kRefusAdresseManifeste = "Destination manifeste non autorisée (UNI-33).";
inline constexpr std::string_view kRefusAdresseTelechargement = "Destination de téléchargement non autorisée (UNI-33).";
inline constexpr std::string_view kEmpreinteAttendueInvalide = "Empreinte SHA-256 attendue invalide.";
inline constexpr std::string_view kDossierInaccessible = "Dossier updates inaccessible : ";
inline constexpr std::string_view kDonneesLocalesIntrouvables = "dossier des données locales introuvable";
inline constexpr std::string_view kTelechargementImpossible = "Téléchargement impossible : ";
inline constexpr std::string_view kTelechargementInterrompu = "Téléchargement interrompu. Appuyez sur Réessayer.";
// The leading space belongs to the text as the page has always received it.
inline constexpr std::string_view kLectureImpossible = " Lecture du fichier impossible : ";
inline constexpr std::string_view kInstalleurInvalide =
    "Installeur invalide supprimé automatiquement. Vos données sont intactes.";
inline constexpr std::string_view kEmpreinteRefusee =
    "Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.";
inline constexpr std::string_view kOuvertureImpossible = "Ouverture de l'installeur impossible : ";
inline constexpr std::string_view kInstalleurLance =
    "Mise à jour vérifiée (SHA-256 conforme) : le paquet est ouvert dans l'installateur de logiciels. Vos données "
    "sont intactes.";

// A worker task that failed unexpectedly: the manifest fetch, the download.
inline constexpr std::string_view kTacheInterrompue = "Tâche interrompue : ";
inline constexpr std::string_view kTacheReseauInterrompue = "Tâche réseau interrompue : ";

// The manifest fetch's `error` when curl was stopped by the host itself.
inline constexpr std::string_view kCurlArreteDelai = "arrêté : délai dépassé";
inline constexpr std::string_view kCurlArreteTaille = "arrêté : réponse trop longue";
inline constexpr std::string_view kAttenteImpossible = "wait: ";

}  // namespace talvor::maj
