#include "core/ImageDB.h"

#include "core/ImageDBPictures.h"

ImageDB* images = nullptr;

ImageDB::ImageDB() {
  wxInitAllImageHandlers();
  slots.reserve(IMAGE_DB_PICTURES);
  for (std::size_t i = 0; i < IMAGE_DB_PICTURES; ++i) {
    auto image = std::make_unique<wxImage>(imageDbPicture(i));
    image->SetMaskColour(MASK_RED, MASK_GREEN, MASK_BLUE);
    image->SetMask(true);
    slots.push_back(std::move(image));
  }
}

ImageDB::~ImageDB() = default;
