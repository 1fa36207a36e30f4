/*
 * mkdtemp gives each test a unique new folder, and the destructor deletes it with everything in
 * it.
 */
#include "sharing/tests/socket/temp_dir.hpp"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace talvor::partage::essai {

TempDir::TempDir() {
  std::string modele = (std::filesystem::temp_directory_path() / "talvor-partage-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so `modele` then holds the real path.
  if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp impossible");
  path_ = modele;
}

TempDir::~TempDir() {
  std::error_code ignore;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ignore);
}

}  // namespace talvor::partage::essai
