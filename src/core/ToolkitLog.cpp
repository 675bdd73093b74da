#include "core/ToolkitLog.h"

#include "core/SafeFileReplace.h"

#include <boost/iostreams/device/file_descriptor.hpp>
#include <boost/iostreams/filter/newline.hpp>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <ios>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <wx/log.h>

namespace io = boost::iostreams;

void initFileOutStream(io::filtering_ostream& stream, const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivateFileMode);
  if (fd < 0) {
    const std::error_code reason(errno, std::system_category());
    throw std::ios_base::failure("failed opening file: " + reason.message(), reason);
  }
  ::fchmod(fd, kPrivateFileMode);
  stream.push(io::newline_filter(io::newline::dos));
  stream.push(io::file_descriptor_sink(fd, io::close_handle));
}

namespace {
// wxLogStream writes each line but leaves it in the stream's buffers; a crash must not
// lose the last lines, so every line is flushed through the filter to the file.
class FlushingLogStream : public wxLogStream {
 public:
  explicit FlushingLogStream(std::ostream* stream) : wxLogStream(stream, wxConvUTF8) {}

 protected:
  void DoLogText(const wxString& msg) override {
    wxLogStream::DoLogText(msg);
    m_ostr->flush();
  }
};
}  // namespace

bool ToolkitLog::install(const wxString& path) {
  // Heap-held and never freed, so that logging keeps working during static destruction.
  auto* stream = new io::filtering_ostream();
  try {
    initFileOutStream(*stream, std::string(path.fn_str()));
  } catch (const std::exception&) {
    delete stream;
    return false;
  }
  // The previous target is dropped, not deleted: it may be owned elsewhere.
  wxLog::SetActiveTarget(new FlushingLogStream(stream));
  return true;
}
