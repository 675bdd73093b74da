#include "documents/SafeFileSave.h"

#include "core/SafeFileReplace.h"
#include "documents/LoadProgress.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>

namespace SafeFileSave {

namespace {
thread_local FailureWatch* currentWatch = nullptr;

// An output stream on a file descriptor that remembers the first write error.
class DescriptorOutputStream : public wxOutputStream {
 public:
  explicit DescriptorOutputStream(int fd) : fd(fd) {}
  bool failed() const { return failure; }
  int failureErrno() const { return error; }

 protected:
  size_t OnSysWrite(const void* data, size_t size) override {
    if (failure) {
      m_lasterror = wxSTREAM_WRITE_ERROR;
      return 0;
    }
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < size) {
      ssize_t n = ::write(fd, bytes + written, size - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure = true;
        error = n < 0 ? errno : ENOSPC;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return written;
      }
      written += static_cast<size_t>(n);
    }
    return written;
  }

 private:
  int fd;
  bool failure = false;
  int error = 0;
};

// Flushes the new content to the disk on a helper thread while the listener of the save's
// progress hears that it goes on (the windows paint): a long transcript's flush can take
// half a second on a busy disk. The fsync before the rename then finds nothing to write.
bool flushBeside(int fd, int& systemError, wxString& writeError) {
  std::future<int> flushed;
  try {
    flushed = std::async(std::launch::async, [fd] { return ::fsync(fd) == 0 ? 0 : errno; });
  } catch (const std::system_error&) {
    // No thread to be had: the fsync before the rename flushes on this thread.
    return true;
  }
  while (flushed.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
    LoadProgress::stillWorking();
  systemError = flushed.get();
  if (systemError == 0) return true;
  writeError = wxString::Format("cannot write the new content (%s)", std::strerror(systemError));
  return false;
}

bool writeThrough(const wxString& targetName, bool privateFile,
                  const std::function<bool(wxOutputStream&)>& produce) {
  if (targetName.IsEmpty()) return false;
  const wxCharBuffer name = targetName.fn_str();
  if (!name.data() || !*name.data()) return false;

  int produceError = 0;
  const auto fill = [&](int fd, wxString& writeError) {
    DescriptorOutputStream stream(fd);
    const bool produced = produce(stream);
    stream.Sync();
    if (stream.failed()) {
      produceError = stream.failureErrno();
      writeError = wxString::Format("cannot write the new content (%s)",
                                    std::strerror(stream.failureErrno()));
      return false;
    }
    if (!produced || stream.GetLastError() != wxSTREAM_NO_ERROR) {
      writeError = "the content could not be produced";
      return false;
    }
    return !LoadProgress::listened() || flushBeside(fd, produceError, writeError);
  };
  wxString error;
  int systemError = 0;
  // A new transcript gets the usual mode of a user's document (0666 under the umask); an
  // existing one keeps its own.
  const bool ok = privateFile ? replacePrivateFileWith(name.data(), fill, error, systemError)
                              : replaceFileWith(name.data(), 0666, fill, error, systemError);
  if (!ok) {
    wxLogError("Saving %s failed: %s", targetName, error);
    FailureWatch::noteFailure(systemError != 0 ? systemError : produceError);
  }
  return ok;
}

}  // namespace

FailureWatch::FailureWatch() : outer(currentWatch) { currentWatch = this; }

FailureWatch::~FailureWatch() { currentWatch = outer; }

void FailureWatch::noteFailure(int systemError) {
  if (currentWatch) currentWatch->error = systemError;
}

void FailureWatch::noteRefusal(const std::string& key, wxUint32 refused) {
  if (!currentWatch) return;
  currentWatch->refusal = key;
  currentWatch->character = refused;
}

bool write(const wxString& target, const std::function<bool(wxOutputStream&)>& produce) {
  return writeThrough(target, false, produce);
}

bool writePrivate(const wxString& target, const std::function<bool(wxOutputStream&)>& produce) {
  return writeThrough(target, true, produce);
}

}  // namespace SafeFileSave
