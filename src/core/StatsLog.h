// The statistics logger: the logging library's root logger, writing formatted lines
// ("%L%Y-%m-%d %H:%M:%S [%q] %t") to the console and to "ztstats.log", rotated weekly into
// numbered gzip archives, the file and its archives private to the user
// (PrivateFileChannel). Set up once by ZtApp at start-up; any component may then log
// through a named logger, from any thread. A failing log file never throws into callers.
#pragma once

#include <string>

namespace Poco {
class Logger;
}

class StatsLog {
 public:
  static constexpr const char* PATTERN = "%L%Y-%m-%d %H:%M:%S [%q] %t";
  static constexpr const char* FILE_NAME = "ztstats.log";

  // Sets up the root logger's channels with the log file at the given path. The file is
  // first opened when the first message is logged.
  static void init(const std::string& logFilePath);

  // A named logger sharing the root's level and channels ("StatComputer", ...).
  static Poco::Logger& get(const std::string& name);
};
