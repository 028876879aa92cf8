/*
 * Finds a picture by group name and index, draws it on first request, and keeps each non-null
 * picture in a cache. icc() returns the one shared library.
 */
#include "ui/image_library.h"

#include "ui/picture_drawing.h"

namespace mdc::ui {
namespace {

using namespace pictures;

QPixmap draw_picture(std::string_view group, int index) {
  // The group is matched first, then the index is checked against that group's range. A pair that
  // matches no group returns a null pixmap.
  if (group == kMenuGroup && index >= 0 && index < menu_picture::kCount) {
    return menu_picture_of(index);
  }
  if (group == kBorderGroup && index >= 0 && index < kBorderPieces) {
    return border_piece(index);
  }
  if (group == kButtonGroup && (index == kButtonBackground || index == kExitPicture)) {
    return button_picture(index);
  }
  if (group == kIconGroup && index >= 0 && index < kIconCount) return icon_picture(index);
  // Inclusive: 0 through kDialogPicture.
  if (group == kDialogPictureGroup && index >= 0 && index <= kDialogPicture) {
    return dialog_picture(index);
  }
  if (group == kNextGroup && index == 0) return arrow_picture(Qt::RightArrow);
  if (group == kPreviousGroup && index == 0) return arrow_picture(Qt::LeftArrow);
  if (group == kPresetGroup && index >= 0 && index < kPresetPictures) {
    return preset_picture(index);
  }
  if (group == kLogoGroup && index == 0) return logo_picture();
  return {};
}

}  // namespace

bool ImageLibrary::contains(std::string_view group, int index) const {
  // Draws and caches the picture as a side effect.
  return !picture(group, index).isNull();
}

QPixmap ImageLibrary::picture(std::string_view group, int index) const {
  const auto key = std::pair{std::string(group), index};
  if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
  QPixmap pixmap = draw_picture(group, index);
  // Null pixmaps are not cached, so an unknown pair is looked up again on every call.
  if (!pixmap.isNull()) cache_.emplace(key, pixmap);
  return pixmap;
}

const ImageLibrary& icc() {
  // Built on first call and shared after that.
  static const ImageLibrary library;
  return library;
}

}  // namespace mdc::ui

