// A small owner of an HDF5 file written to a temporary name and renamed into
// place when complete; groups, attributes and one-dimensional datasets, whole
// or appended to in pieces. Failures become file errors with the file name.
#pragma once

#include <hdf5.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/file_error.h"

namespace zellnetz {

// Memory and file types of the element types the exporter writes.
template <class T>
struct Hdf5Type;
template <>
struct Hdf5Type<double> {
  static hid_t memory() { return H5T_NATIVE_DOUBLE; }
  static hid_t file() { return H5T_IEEE_F64LE; }
};
template <>
struct Hdf5Type<std::uint64_t> {
  static hid_t memory() { return H5T_NATIVE_UINT64; }
  static hid_t file() { return H5T_STD_U64LE; }
};
template <>
struct Hdf5Type<std::uint32_t> {
  static hid_t memory() { return H5T_NATIVE_UINT32; }
  static hid_t file() { return H5T_STD_U32LE; }
};
template <>
struct Hdf5Type<std::int32_t> {
  static hid_t memory() { return H5T_NATIVE_INT32; }
  static hid_t file() { return H5T_STD_I32LE; }
};

// An HDF5 object handle, closed with its own close function.
class Hdf5Handle {
 public:
  using Closer = herr_t (*)(hid_t);
  Hdf5Handle() = default;
  Hdf5Handle(hid_t id, Closer closer) : id_(id), closer_(closer) {}
  Hdf5Handle(Hdf5Handle&& other) noexcept;
  Hdf5Handle& operator=(Hdf5Handle&& other) noexcept;
  ~Hdf5Handle() { reset(); }
  hid_t get() const { return id_; }
  bool valid() const { return id_ >= 0; }
  // Closes the object; false if closing failed.
  bool reset();

 private:
  hid_t id_ = H5I_INVALID_HID;
  Closer closer_ = nullptr;
};

// A dataset that grows by appending, in chunks of a fixed number of elements.
class AppendableDataset {
 public:
  AppendableDataset(Hdf5Handle dataset, hid_t memoryType, std::string fileName)
      : dataset_(std::move(dataset)), memoryType_(memoryType), fileName_(std::move(fileName)) {}
  template <class T>
  [[nodiscard]] FileStatus append(std::span<const T> values) {
    return appendRaw(values.data(), values.size());
  }
  std::uint64_t size() const { return size_; }

 private:
  FileStatus appendRaw(const void* data, std::size_t count);
  Hdf5Handle dataset_;
  hid_t memoryType_;
  std::string fileName_;
  std::uint64_t size_ = 0;
};

class Hdf5File {
 public:
  [[nodiscard]] static FileResult<Hdf5File> create(const std::string& path);
  Hdf5File(Hdf5File&&) noexcept = default;
  Hdf5File& operator=(Hdf5File&&) noexcept = default;
  // Removes the temporary file of a file that was not closed.
  ~Hdf5File();

  [[nodiscard]] FileStatus createGroup(const std::string& path);
  [[nodiscard]] FileStatus setStringAttribute(const std::string& object, const std::string& name,
                                              const std::string& value);
  template <class T>
  [[nodiscard]] FileStatus writeDataset(const std::string& path, std::span<const T> values) {
    return writeRaw(path, {Hdf5Type<T>::memory(), Hdf5Type<T>::file()}, values.data(),
                    values.size());
  }
  [[nodiscard]] FileStatus writeStrings(const std::string& path,
                                        const std::vector<std::string>& values);
  template <class T>
  [[nodiscard]] FileResult<AppendableDataset> createAppendable(const std::string& path,
                                                               std::size_t chunk) {
    return createAppendableRaw(path, {Hdf5Type<T>::memory(), Hdf5Type<T>::file()}, chunk);
  }
  // Closes the file and renames it into place.
  [[nodiscard]] FileStatus close();

  const std::string& fileName() const { return path_; }

 private:
  struct Types {
    hid_t memory;
    hid_t file;
  };
  Hdf5File(Hdf5Handle file, std::string path, std::string tempPath);
  FileStatus writeRaw(const std::string& path, Types types, const void* data, std::size_t count);
  FileResult<AppendableDataset> createAppendableRaw(const std::string& path, Types types,
                                                    std::size_t chunk);
  FileError failure() const;

  Hdf5Handle file_;
  std::string path_;
  std::string tempPath_;
};

}  // namespace zellnetz
