# cmake -DRACINE=<host folder> -P toolkit_includes.cmake
# Fails when a file of the host outside window/gtk/ includes the toolkit (GTK, GDK, GLib, GIO,
# WebKit, libsoup, JavaScriptCore) or a header of window/gtk/: the rest of the host reaches the
# window through its face only.
# The system layer (platform/) and the tests that drive GTK's own dialogs (tests/window/) may.
file(GLOB_RECURSE fichiers RELATIVE "${RACINE}" "${RACINE}/*.cpp" "${RACINE}/*.hpp" "${RACINE}/*.h" "${RACINE}/*.in")
set(fautes "")
foreach(fichier IN LISTS fichiers)
  if(fichier MATCHES "^(window/gtk|platform|tests/window)/")
    continue()
  endif()
  file(STRINGS "${RACINE}/${fichier}" lignes
       REGEX "^[ \t]*#[ \t]*include[ \t]*(<(gtk/|gdk/|gdk-pixbuf/|glib|gio/|gobject/|webkit|libsoup/|jsc/)|\"window/gtk/)")
  foreach(ligne IN LISTS lignes)
    string(STRIP "${ligne}" ligne)
    string(APPEND fautes "\n  ${fichier}: ${ligne}")
  endforeach()
endforeach()
if(fautes)
  message(FATAL_ERROR "Le toolkit n'est inclus que dans window/gtk/ :${fautes}")
endif()
list(LENGTH fichiers nombre)
message(STATUS "${nombre} fichiers : le toolkit reste dans window/gtk/")
