#include "core/StatsLog.h"

#include "core/PrivateFileChannel.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/ConsoleChannel.h>
#include <Poco/Exception.h>
#include <Poco/FormattingChannel.h>
#include <Poco/Logger.h>
#include <Poco/Message.h>
#include <Poco/PatternFormatter.h>
#include <Poco/SplitterChannel.h>
#include <exception>

namespace {
// Keeps a channel's failures (a log file that cannot be created, a full disk) inside
// the logger: the message is dropped instead of throwing into the code that logged it.
class GuardedChannel : public Poco::Channel {
 public:
  // Takes over one reference to the wrapped channel.
  explicit GuardedChannel(Poco::Channel* inner) : inner(inner) {}

  void open() override {
    try {
      inner->open();
    } catch (const std::exception&) {
    }
  }
  void close() override {
    try {
      inner->close();
    } catch (const std::exception&) {
    }
  }
  void log(const Poco::Message& msg) override {
    try {
      inner->log(msg);
    } catch (const std::exception&) {
    }
  }
  void setProperty(const std::string& name, const std::string& value) override {
    inner->setProperty(name, value);
  }
  std::string getProperty(const std::string& name) const override {
    return inner->getProperty(name);
  }

 private:
  Poco::AutoPtr<Poco::Channel> inner;
};

}  // namespace

void StatsLog::init(const std::string& logFilePath) {
  try {
    Poco::AutoPtr<Poco::SplitterChannel> splitter(new Poco::SplitterChannel);
    Poco::AutoPtr<Poco::Channel> console(new GuardedChannel(new Poco::ConsoleChannel));
    splitter->addChannel(console);

    Poco::AutoPtr<Poco::PatternFormatter> formatter(new Poco::PatternFormatter(PATTERN));
    Poco::AutoPtr<Poco::FormattingChannel> formatting(
        new Poco::FormattingChannel(formatter, splitter));

    Poco::Logger& root = Poco::Logger::root();
    root.setLevel(Poco::Message::PRIO_INFORMATION);
    root.setChannel(formatting);

    Poco::AutoPtr<Poco::Channel> guardedFile(new GuardedChannel(
        new PrivateFileChannel(logFilePath, Poco::Timespan(7 * Poco::Timespan::DAYS))));
    splitter->addChannel(guardedFile);
  } catch (const std::exception&) {
    // Without the second logger the program still runs; nothing depends on it.
  }
}

Poco::Logger& StatsLog::get(const std::string& name) { return Poco::Logger::get(name); }
