// The icon store: decodes the built-in pictures once at start-up into images whose
// key-coloured pixels (255,0,204) are masked out, and holds them until shutdown.
// Created and deleted by ZtApp; reached through the process-wide pointer `images`.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>
#include <wx/image.h>

class ImageDB {
 public:
  // Registers the toolkit's image-file handlers, then decodes every picture.
  ImageDB();
  ~ImageDB();
  ImageDB(const ImageDB&) = delete;
  ImageDB& operator=(const ImageDB&) = delete;

  std::size_t size() const { return slots.size(); }
  const wxImage& image(std::size_t slot) const { return *slots.at(slot); }

  static const unsigned char MASK_RED = 255, MASK_GREEN = 0, MASK_BLUE = 204;

 private:
  std::vector<std::unique_ptr<wxImage>> slots;
};

// The one icon store; null before start-up creates it and after shutdown deletes it.
extern ImageDB* images;
