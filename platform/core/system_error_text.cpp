/*
 * Gives the message text of an errno value. When the messages locale names no language, a fixed
 * French table of file and folder errors answers, with a numbered French fallback for codes not in
 * it. Any named locale goes to strerror. The one-argument form reads the process's messages locale
 * and hands its name to the two-argument form.
 */
#include "platform/core/system_error_text.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string_view>

namespace mdc::platform {
namespace {

struct FrenchText {
  int code;
  const char* text;
};

// The errors that reading folders and files gives in practice.
constexpr FrenchText kFrench[] = {
    {EPERM, "Opération non permise"},
    {ENOENT, "Aucun fichier ou dossier de ce type"},
    {EIO, "Erreur d'entrée/sortie"},
    {EBADF, "Mauvais descripteur de fichier"},
    {ENOMEM, "Impossible d'allouer de la mémoire"},
    {EACCES, "Permission non accordée"},
    {EBUSY, "Périphérique ou ressource occupé"},
    {EEXIST, "Le fichier existe"},
    {ENOTDIR, "N'est pas un dossier"},
    {EISDIR, "Est un dossier"},
    {EINVAL, "Argument invalide"},
    {ENFILE, "Trop de fichiers ouverts dans le système"},
    {EMFILE, "Trop de fichiers ouverts"},
    {ENOSPC, "Aucun espace disponible sur le périphérique"},
    {EROFS, "Système de fichiers accessible en lecture seulement"},
    {ENAMETOOLONG, "Nom de fichier trop long"},
    {ELOOP, "Trop de niveaux de liens symboliques"},
    {ENODEV, "Aucun périphérique de ce type"},
    {ENXIO, "Aucun périphérique ou adresse"},
};

// "C.UTF-8" and the like also count as no language. A name such as "Cs" or "fr_FR.UTF-8" does not,
// since only the exact prefix "C." matches.
bool names_no_language(std::string_view settings) {
  return settings.empty() || settings == "C" || settings == "POSIX" ||
         settings.starts_with("C.");
}

}  // namespace

std::string system_error_text(int code, const std::string& language_settings) {
  if (names_no_language(language_settings)) {
    for (const FrenchText& f : kFrench) {
      if (f.code == code) return f.text;
    }
    // A code missing from the table still gets French text: 999 gives "Erreur système 999".
    return "Erreur système " + std::to_string(code);
  }
  return std::strerror(code);
}

std::string system_error_text(int code) {
#ifdef LC_MESSAGES
  // Passing nullptr only queries the name. A null answer becomes the empty name, which means
  // French.
  const char* settings = std::setlocale(LC_MESSAGES, nullptr);
#else
  const char* settings = std::setlocale(LC_ALL, nullptr);
#endif
  return system_error_text(code, settings ? settings : "");
}

}  // namespace mdc::platform
