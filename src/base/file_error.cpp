// The German texts of file errors.
#include "base/file_error.h"

#include <cerrno>

namespace zellnetz {

// An error number is first sorted into a cause by fromErrno(), and text() later turns the cause
// into the message. The number is kept beside the cause, but only two messages print it: as a line
// for an unfit character, and as the raw number for errors without a cause of their own.
std::string FileError::text() const {
  switch (cause) {
    case FileErrorCause::NotFound:
      return "Datei nicht gefunden";
    case FileErrorCause::InvalidName:
      return "Ungültiger Dateiname";
    case FileErrorCause::TooManyOpen:
      return "Zu viele geöffnete Dateien";
    case FileErrorCause::AccessDenied:
      return "Dateizugriff verweigert";
    case FileErrorCause::ReadPastEnd:
      return "Versuch hinter dem Dateiende zu lesen";
    case FileErrorCause::DiskFull:
      return "Zu wenig Speicherplatz";
    case FileErrorCause::UnfitCharacter:
      return "Zeichen au\u00dferhalb von Latin-1 (Windows-1252) in Zeile " + std::to_string(code);
    case FileErrorCause::Other:
      break;
  }
  // Reached for Other: an EIO, which is 5 on Linux, gives "E/A-Fehler 5".
  return "E/A-Fehler " + std::to_string(code);
}

FileError FileError::fromErrno(int err, std::string fileName) {
  FileErrorCause cause = FileErrorCause::Other;
  switch (err) {
    case ENOENT:
      cause = FileErrorCause::NotFound;
      break;
    case ENAMETOOLONG:
    case EINVAL:
    case ENOTDIR:
    case ELOOP:
      cause = FileErrorCause::InvalidName;
      break;
    case EMFILE:
    case ENFILE:
      cause = FileErrorCause::TooManyOpen;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      cause = FileErrorCause::AccessDenied;
      break;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      cause = FileErrorCause::DiskFull;
      break;
    // Unlisted numbers keep the cause Other set above.
    default:
      break;
  }
  return FileError{cause, err, std::move(fileName)};
}

}  // namespace zellnetz
