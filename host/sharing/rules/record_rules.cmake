# The record rules a collaborator's change must meet are the page store's own: read from its JSON
# file here and written as constants, so both sides always apply the same numbers and tables.
set(REGLES_SOURCE "${CMAKE_SOURCE_DIR}/page/core/store/reglesFiche.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${REGLES_SOURCE}")
file(READ "${REGLES_SOURCE}" regles_json)
foreach(cle longueur_max_identifiant longueur_max_nom_champ longueur_max_texte nombre_max_champs taille_max_fiche
            taille_non_texte taille_max_table)
  string(JSON ${cle} ERROR_VARIABLE erreur GET "${regles_json}" ${cle})
  if(erreur OR NOT ${cle} MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${REGLES_SOURCE}: ${cle} absent ou non entier")
  endif()
endforeach()
string(JSON nombre_tables LENGTH "${regles_json}" tables_collaborateur)
set(tables_collaborateur "")
math(EXPR derniere "${nombre_tables} - 1")
foreach(i RANGE ${derniere})
  string(JSON table GET "${regles_json}" tables_collaborateur ${i})
  if(NOT table MATCHES "^[a-z0-9_]+$")
    message(FATAL_ERROR "${REGLES_SOURCE}: nom de table invalide « ${table} »")
  endif()
  string(APPEND tables_collaborateur "\"${table}\", ")
endforeach()
configure_file("${CMAKE_CURRENT_LIST_DIR}/record_rules.hpp.in" "${CMAKE_CURRENT_BINARY_DIR}/generated/sharing/rules/record_rules.hpp"
               @ONLY)
