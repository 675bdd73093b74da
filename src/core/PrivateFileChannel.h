// The statistics log's file channel: one log file, archived and begun anew when it is
// older than the rotation span, the archives numbered ".0.gz" (newest) upwards and
// compressed with gzip, every line flushed at once. Unlike the logging library's own file
// channel, the log file and every archive are private to the user (0600, an existing
// file with wider bits is narrowed): the library creates its files with its default mode
// and compresses on a thread of its own, out of reach of a mode change. Here the archive
// is compressed during the rotation, on the thread that logs. Owned through the logging
// library's reference count; safe to log to from any thread.
#pragma once

#include <Poco/Channel.h>
#include <Poco/RotateStrategy.h>
#include <Poco/Timespan.h>

#include <memory>
#include <mutex>
#include <string>

namespace Poco {
class LogFile;
}

class PrivateFileChannel : public Poco::Channel {
 public:
  // The file is opened (and created) with the first message, not here; an existing file
  // and its archives are made private at once.
  PrivateFileChannel(const std::string& path, const Poco::Timespan& rotationSpan);

  void open() override;
  void close() override;
  // Throws the logging library's error when the file cannot be opened or written.
  void log(const Poco::Message& msg) override;

 protected:
  ~PrivateFileChannel() override;

 private:
  void openFile();
  // Moves every archive up by one and turns the current file into the archive ".0.gz".
  void archiveFile();

  const std::string path;
  Poco::RotateByIntervalStrategy rotation;
  std::unique_ptr<Poco::LogFile> file;
  std::mutex mutex;
};
