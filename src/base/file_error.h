// A failed file operation as a value: cause, error number and file name.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zellnetz {

enum class FileErrorCause {
  NotFound,        // "Datei nicht gefunden"
  InvalidName,     // "Ungültiger Dateiname"
  TooManyOpen,     // "Zu viele geöffnete Dateien"
  AccessDenied,    // "Dateizugriff verweigert"
  ReadPastEnd,     // "Versuch hinter dem Dateiende zu lesen"
  UnfitCharacter,  // "Zeichen außerhalb von Latin-1 in Zeile %d"; code is the line
  DiskFull,        // "Zu wenig Speicherplatz"
  Other,           // "E/A-Fehler %d"
};

// A failed file operation: its cause, the system's error number and the
// file's name (for UnfitCharacter, `code` is the line). text() is the
// German message that the user sees.
struct FileError {
  FileErrorCause cause = FileErrorCause::Other;
  int code = 0;
  std::string fileName;

  std::string text() const;

  // Classifies an errno value.
  static FileError fromErrno(int err, std::string fileName);

  friend bool operator==(const FileError&, const FileError&) = default;
};

// The outcome of a file operation without a value: empty on success.
using FileStatus = std::optional<FileError>;

// The outcome of a file operation with a value.
template <class T>
class [[nodiscard]] FileResult {
 public:
  FileResult(T value) : state_(std::move(value)) {}
  FileResult(FileError error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T& operator*() { return value(); }
  T* operator->() { return &value(); }
  const FileError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, FileError> state_;
};

}  // namespace zellnetz
