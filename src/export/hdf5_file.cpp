// A thin layer over the HDF5 library's C interface: files, groups, datasets.
#include "export/hdf5_file.h"

#include <cerrno>
#include <cstdio>
#include <utility>

namespace zellnetz {

namespace {

// The library reports through return values here; its own printing of an
// error stack would only repeat them on standard error. Every file is closed
// explicitly, so the library's own clean-up at exit is switched off: after a
// write failed (a full disk), it would close that file again and crash.
void prepareLibrary() {
  // The static initialiser runs once per process, on the first call. H5dont_atexit only takes
  // effect ahead of the library's own initialisation, so it stands before the other HDF5 call
  // here, and create() calls this function before H5Fcreate.
  static const bool prepared = [] {
    H5dont_atexit();
    H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
    return true;
  }();
  (void)prepared;
}

// The error number left by the system call that failed inside the library,
// or a general input/output error where the library failed on its own.
FileError errorFor(const std::string& path) {
  // Relies on the caller setting errno to 0 before its first HDF5 call, as an older value would
  // otherwise be reported. With errno still 0 after a failure the result is EIO; with ENOSPC set
  // it is ENOSPC.
  return FileError::fromErrno(errno != 0 ? errno : EIO, path);
}

}  // namespace

// The source is left with an invalid id, so only the new handle closes the object.
Hdf5Handle::Hdf5Handle(Hdf5Handle&& other) noexcept
    : id_(std::exchange(other.id_, H5I_INVALID_HID)), closer_(other.closer_) {}

Hdf5Handle& Hdf5Handle::operator=(Hdf5Handle&& other) noexcept {
  if (this != &other) {
    // The object held so far is closed first, or its id would be lost when overwritten.
    reset();
    id_ = std::exchange(other.id_, H5I_INVALID_HID);
    closer_ = other.closer_;
  }
  return *this;
}

bool Hdf5Handle::reset() {
  // An empty or moved-from handle counts as closed. This also keeps the null closer of a
  // default-constructed handle from being called.
  if (id_ < 0) return true;
  const herr_t status = closer_(id_);
  // The id is given up even when closing failed, so the destructor does not try a second time.
  id_ = H5I_INVALID_HID;
  return status >= 0;
}

FileStatus AppendableDataset::appendRaw(const void* data, std::size_t count) {
  if (count == 0) return std::nullopt;
  errno = 0;
  const hsize_t start = size_;
  const hsize_t length = count;
  // With 65536 elements stored and 10 to append, the extent becomes 65546 and the selection below
  // covers 10 elements from index 65536.
  const hsize_t newSize = size_ + count;
  // Must come before H5Dget_space, which returns a copy of the extent as it is at that moment; an
  // older copy would not contain the new range.
  if (H5Dset_extent(dataset_.get(), &newSize) < 0) return errorFor(fileName_);
  Hdf5Handle space(H5Dget_space(dataset_.get()), H5Sclose);
  Hdf5Handle memory(H5Screate_simple(1, &length, nullptr), H5Sclose);
  if (!space.valid() || !memory.valid() ||
      H5Sselect_hyperslab(space.get(), H5S_SELECT_SET, &start, nullptr, &length, nullptr) < 0 ||
      H5Dwrite(dataset_.get(), memoryType_, memory.get(), space.get(), H5P_DEFAULT, data) < 0) {
    return errorFor(fileName_);
  }
  // Advanced only after the write succeeded, so size() does not count elements of a failed append.
  size_ = newSize;
  return std::nullopt;
}

Hdf5File::Hdf5File(Hdf5Handle file, std::string path, std::string tempPath)
    : file_(std::move(file)), path_(std::move(path)), tempPath_(std::move(tempPath)) {}

FileResult<Hdf5File> Hdf5File::create(const std::string& path) {
  prepareLibrary();
  // The temporary name lies in the same directory as the final one, which lets close() move the
  // file by a plain rename. A leftover of that name is truncated by H5F_ACC_TRUNC.
  std::string tempPath = path + ".tmp";
  errno = 0;
  Hdf5Handle file(H5Fcreate(tempPath.c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT), H5Fclose);
  if (!file.valid()) return errorFor(path);
  return Hdf5File(std::move(file), path, std::move(tempPath));
}

Hdf5File::~Hdf5File() {
  // A valid handle means the file was neither closed nor moved from, so its content is incomplete.
  // After a successful close() the handle is invalid and nothing is removed.
  if (file_.valid()) {
    file_.reset();
    std::remove(tempPath_.c_str());
  }
}

FileError Hdf5File::failure() const { return errorFor(path_); }

FileStatus Hdf5File::createGroup(const std::string& path) {
  errno = 0;
  // The default link properties create no missing parents, so "/nodes" has to exist before
  // "/nodes/x". The handle is closed on return; the group stays in the file.
  Hdf5Handle group(H5Gcreate2(file_.get(), path.c_str(), H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT),
                   H5Gclose);
  if (!group.valid()) return failure();
  return std::nullopt;
}

// Variable-length UTF-8, which readers such as h5py return as text rather
// than as bytes.
FileStatus Hdf5File::setStringAttribute(const std::string& object, const std::string& name,
                                        const std::string& value) {
  errno = 0;
  Hdf5Handle type(H5Tcopy(H5T_C_S1), H5Tclose);
  Hdf5Handle space(H5Screate(H5S_SCALAR), H5Sclose);
  if (!type.valid() || !space.valid() || H5Tset_size(type.get(), H5T_VARIABLE) < 0 ||
      H5Tset_cset(type.get(), H5T_CSET_UTF8) < 0) {
    return failure();
  }
  Hdf5Handle attribute(H5Acreate_by_name(file_.get(), object.c_str(), name.c_str(), type.get(),
                                         space.get(), H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT),
                       H5Aclose);
  // For a variable-length string the library expects the address of a char pointer, not the text
  // itself, and reads up to the first null byte.
  const char* text = value.c_str();
  if (!attribute.valid() || H5Awrite(attribute.get(), type.get(), &text) < 0) return failure();
  return std::nullopt;
}

FileStatus Hdf5File::writeRaw(const std::string& path, Types types, const void* data,
                              std::size_t count) {
  errno = 0;
  const hsize_t length = count;
  Hdf5Handle space(H5Screate_simple(1, &length, nullptr), H5Sclose);
  if (!space.valid()) return failure();
  Hdf5Handle dataset(H5Dcreate2(file_.get(), path.c_str(), types.file, space.get(), H5P_DEFAULT,
                                H5P_DEFAULT, H5P_DEFAULT),
                     H5Dclose);
  if (!dataset.valid()) return failure();
  // An empty list still gets its dataset, of length 0. Only the write is skipped, as data may then
  // be null.
  if (count > 0 && H5Dwrite(dataset.get(), types.memory, H5S_ALL, H5S_ALL, H5P_DEFAULT, data) < 0) {
    return failure();
  }
  return std::nullopt;
}

FileStatus Hdf5File::writeStrings(const std::string& path, const std::vector<std::string>& values) {
  errno = 0;
  Hdf5Handle type(H5Tcopy(H5T_C_S1), H5Tclose);
  if (!type.valid() || H5Tset_size(type.get(), H5T_VARIABLE) < 0) return failure();
  // The pointers refer to the strings in values and are used only during the writeRaw call below,
  // as is the type handle.
  std::vector<const char*> pointers;
  pointers.reserve(values.size());
  for (const std::string& value : values) pointers.push_back(value.c_str());
  return writeRaw(path, {type.get(), type.get()}, pointers.data(), pointers.size());
}

FileResult<AppendableDataset> Hdf5File::createAppendableRaw(const std::string& path, Types types,
                                                            std::size_t chunk) {
  errno = 0;
  const hsize_t initial = 0;
  // HDF5 allows an unlimited dimension only with chunked storage, hence the chunk property below.
  // A chunk length of 0 is rejected there and comes back as a failure.
  const hsize_t unlimited = H5S_UNLIMITED;
  const hsize_t chunkLength = chunk;
  Hdf5Handle space(H5Screate_simple(1, &initial, &unlimited), H5Sclose);
  Hdf5Handle properties(H5Pcreate(H5P_DATASET_CREATE), H5Pclose);
  if (!space.valid() || !properties.valid() ||
      H5Pset_chunk(properties.get(), 1, &chunkLength) < 0) {
    return failure();
  }
  Hdf5Handle dataset(H5Dcreate2(file_.get(), path.c_str(), types.file, space.get(), H5P_DEFAULT,
                                properties.get(), H5P_DEFAULT),
                     H5Dclose);
  if (!dataset.valid()) return failure();
  return AppendableDataset(std::move(dataset), types.memory, path_);
}

FileStatus Hdf5File::close() {
  errno = 0;
  // Flushing first brings write errors to light while the file is still open. If the flush fails,
  // reset() is not reached and the destructor closes the handle later. Datasets of this file must
  // be closed before this call, since by default HDF5 keeps a file open while objects in it are.
  if (H5Fflush(file_.get(), H5F_SCOPE_LOCAL) < 0 || !file_.reset()) {
    // Built before std::remove, which may change errno.
    FileError error = failure();
    std::remove(tempPath_.c_str());
    return error;
  }
  // Renaming comes after the close, so the final name does not appear until the content is
  // complete.
  if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    FileError error = failure();
    std::remove(tempPath_.c_str());
    return error;
  }
  return std::nullopt;
}

}  // namespace zellnetz
