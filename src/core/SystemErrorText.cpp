#include "core/SystemErrorText.h"

#include <cstring>

wxString systemErrorText(int error) { return wxString(std::strerror(error), wxConvLibc); }
