#include "core/PrivateFileChannel.h"

#include "core/SafeFileReplace.h"

#include <Poco/DeflatingStream.h>
#include <Poco/Exception.h>
#include <Poco/FileStream.h>
#include <Poco/LogFile.h>
#include <Poco/Message.h>
#include <Poco/StreamCopier.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool exists(const std::string& name) {
  struct stat info;
  return ::lstat(name.c_str(), &info) == 0;
}

std::string archiveName(const std::string& path, int number) {
  return path + "." + std::to_string(number);
}

// Creates the file when missing and narrows its bits, so that the library's own open,
// which keeps an existing file's mode, finds it private.
void makePrivate(const std::string& name, int flags) {
  const int fd = ::open(name.c_str(), flags | O_WRONLY | O_CLOEXEC, kPrivateFileMode);
  if (fd < 0) throw Poco::OpenFileException(name);
  ::fchmod(fd, kPrivateFileMode);
  ::close(fd);
}

// Moves an archive up by one number, compressed or not, and narrows it on the way: an
// earlier version left archives readable by others.
void moveArchive(const std::string& from, const std::string& to) {
  const bool compressed = !exists(from) && exists(from + ".gz");
  const std::string source = compressed ? from + ".gz" : from;
  const std::string target = compressed ? to + ".gz" : to;
  if (::rename(source.c_str(), target.c_str()) != 0) throw Poco::FileException(source);
  ::chmod(target.c_str(), kPrivateFileMode);
}

// Writes the gzip form of `source` into the new private file `target`; false when that
// fails (and no target left, unless one was there before).
bool compressInto(const std::string& source, const std::string& target) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode);
  if (fd < 0) return false;
  ::fchmod(fd, kPrivateFileMode);
  ::close(fd);
  try {
    Poco::FileInputStream in(source);
    Poco::FileOutputStream out(target);  // truncates the private file, keeping its mode
    Poco::DeflatingOutputStream deflater(out, Poco::DeflatingStreamBuf::STREAM_GZIP);
    Poco::StreamCopier::copyStream(in, deflater);
    deflater.close();
    out.close();
    if (in.bad() || !out.good()) throw Poco::WriteFileException(target);
    return true;
  } catch (const std::exception&) {
    ::unlink(target.c_str());
    return false;
  }
}

}  // namespace

PrivateFileChannel::PrivateFileChannel(const std::string& path, const Poco::Timespan& rotationSpan)
    : path(path), rotation(rotationSpan) {
  // What an earlier version left readable by others is narrowed now, not only when the
  // next message or rotation reaches it.
  ::chmod(path.c_str(), kPrivateFileMode);
  for (int number = 0;; ++number) {
    const std::string archive = archiveName(path, number);
    const bool plain = ::chmod(archive.c_str(), kPrivateFileMode) == 0;
    const bool compressed = ::chmod((archive + ".gz").c_str(), kPrivateFileMode) == 0;
    if (!plain && !compressed) break;
  }
}

PrivateFileChannel::~PrivateFileChannel() = default;

void PrivateFileChannel::open() {
  std::lock_guard<std::mutex> lock(mutex);
  openFile();
}

void PrivateFileChannel::close() {
  std::lock_guard<std::mutex> lock(mutex);
  file.reset();
}

void PrivateFileChannel::log(const Poco::Message& msg) {
  std::lock_guard<std::mutex> lock(mutex);
  openFile();
  if (rotation.mustRotate(file.get())) {
    try {
      archiveFile();
    } catch (const Poco::Exception&) {
      // The archives stay as far as they got; the message still goes to the log file.
    }
    openFile();
    // Asked again so that the interval strategy dates a new file in its first line.
    rotation.mustRotate(file.get());
  }
  file->write(msg.getText(), true);
}

void PrivateFileChannel::openFile() {
  if (file) return;
  makePrivate(path, O_CREAT | O_APPEND);
  file = std::make_unique<Poco::LogFile>(path);
}

void PrivateFileChannel::archiveFile() {
  file.reset();
  int unused = 0;
  while (exists(archiveName(path, unused)) || exists(archiveName(path, unused) + ".gz")) ++unused;
  for (int number = unused; number > 0; --number)
    moveArchive(archiveName(path, number - 1), archiveName(path, number));
  const std::string newest = archiveName(path, 0);
  if (compressInto(path, newest + ".gz")) {
    ::unlink(path.c_str());
  } else if (::rename(path.c_str(), newest.c_str()) != 0) {
    throw Poco::FileException(path);
  }
}
