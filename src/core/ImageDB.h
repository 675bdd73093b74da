// The icon store: decodes each built-in picture the first time it is asked for into an
// image whose key-coloured pixels (255,0,204) are masked out, and holds it until shutdown.
// Used from the GUI thread only.
// Created and deleted by ZtApp; reached through the process-wide pointer `images`.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>
#include <wx/image.h>

class ImageDB {
 public:
  // Registers the toolkit's image-file handlers; the pictures wait until asked for.
  ImageDB();
  ~ImageDB();
  ImageDB(const ImageDB&) = delete;
  ImageDB& operator=(const ImageDB&) = delete;

  std::size_t size() const { return slots.size(); }
  const wxImage& image(std::size_t slot) const;

  static const unsigned char MASK_RED = 255, MASK_GREEN = 0, MASK_BLUE = 204;

 private:
  // Null until the picture is first asked for: decoding all of them cost start-up time.
  mutable std::vector<std::unique_ptr<wxImage>> slots;
};

// The one icon store; null before start-up creates it and after shutdown deletes it.
extern ImageDB* images;
