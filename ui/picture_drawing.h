// The drawing of the image library's pictures, shared by the files that
// draw one group each: sizes, palette and the painting helpers. Used by the
// image library only.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <functional>

namespace mdc::ui::pictures {

// Picture sizes in pixels, from the design sizes in twips.
inline constexpr int kBorderPieceSide = 32;  // 480 twips
inline constexpr int kButtonSide = 73;       // 1095 twips
inline constexpr int kIconWidth = 31;        // 465 twips
inline constexpr int kIconHeight = 33;       // 495 twips
inline constexpr int kDialogPictureSide = 96;
inline constexpr int kArrowSide = 40;
inline constexpr int kPresetSide = 32;
inline constexpr int kLogoWidth = 132;
inline constexpr int kLogoHeight = 112;
inline constexpr int kMenuPictureSide = 40;

// Border of the rounded frame.
inline constexpr int kBorderMargin = 2;
inline constexpr int kBorderRadius = 24;
inline constexpr double kBorderPen = 4.0;

// Palette of the pictures.
inline const QColor kFrameBlue(0x2F, 0x65, 0xA7);
inline const QColor kDarkBlue(0x1F, 0x4E, 0x8C);
inline const QColor kBlue(0x3B, 0x7D, 0xD8);
inline const QColor kLightBlue(0xCF, 0xE3, 0xF7);
inline const QColor kGreen(0x2E, 0x9E, 0x44);
inline const QColor kDarkGreen(0x1B, 0x6B, 0x2C);
inline const QColor kRed(0xD9, 0x3A, 0x2B);
inline const QColor kDarkRed(0x94, 0x20, 0x16);
inline const QColor kOrange(0xF2, 0x8C, 0x28);
inline const QColor kYellow(0xF2, 0xC1, 0x4E);
inline const QColor kDarkYellow(0xB0, 0x80, 0x10);
inline const QColor kGrey(0x5F, 0x6B, 0x78);
inline const QColor kLightGrey(0xD5, 0xDE, 0xE8);
inline const QColor kBrown(0x8B, 0x5A, 0x2B);

using Draw = std::function<void(QPainter&)>;

// A transparent picture of the given size, drawn antialiased.
QPixmap paint(int width, int height, const Draw& draw);
// Draws `draw` in a 100 × 100 design square centred in width × height.
QPixmap paint_unit(int width, int height, const Draw& draw);
QPen round_pen(const QColor& colour, double width);
// A stroke with a darker outline, so that a small icon stays legible on the
// light button background.
void outlined_lines(QPainter& p, const QList<QLineF>& lines, const QColor& fill,
                    const QColor& outline, double width);
void outlined_polyline(QPainter& p, const QPolygonF& line, const QColor& fill,
                       const QColor& outline, double width);
QFont bold_font(double pixel_size);
// A shaded ball in the design square.
void ball(QPainter& p, const QColor& colour, const QColor& dark);

// The exit icon (door and arrow out), also the exit button's picture.
void draw_exit(QPainter& p);                     // icon_pictures.cpp

// The pictures of each group (image_library.h), drawn; the index is one the
// group holds.
QPixmap icon_picture(int index);                 // icon_pictures.cpp
QPixmap border_piece(int index);                 // frame_pictures.cpp
QPixmap button_picture(int index);
QPixmap arrow_picture(Qt::ArrowType direction);
QPixmap dialog_picture(int index);
QPixmap preset_picture(int index);
QPixmap logo_picture();
QPixmap menu_picture_of(int index);              // menu_pictures.cpp

}  // namespace mdc::ui::pictures
