/*
 * Fills a slot on the first request for its picture and returns that same image afterwards.
 */
#include "core/ImageDB.h"

#include "core/ImageDBPictures.h"

ImageDB* images = nullptr;

ImageDB::ImageDB() : slots(IMAGE_DB_PICTURES) { wxInitAllImageHandlers(); }

const wxImage& ImageDB::image(std::size_t slot) const {
  // at throws for slot 91 and above, before any decoding.
  std::unique_ptr<wxImage>& decoded = slots.at(slot);
  if (!decoded) {
    decoded = std::make_unique<wxImage>(imageDbPicture(slot));
    decoded->SetMaskColour(MASK_RED, MASK_GREEN, MASK_BLUE);
    decoded->SetMask(true);
  }
  return *decoded;
}

ImageDB::~ImageDB() = default;
