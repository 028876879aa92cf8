// A report on paper or in a PDF: on every page the title, the day or period
// and the time printed, then the tables with all their rows, a table's
// header row repeated at the top of each page it continues on, an optional
// drawing (a screen's graph, drawn as vectors), and "Page n / N" at the
// foot. Portrait, or landscape when the widest table does not fit across a
// portrait page; a table wider than the page is drawn smaller to fit.
#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <functional>

#include "ui/report.h"

class QPainter;
class QPagedPaintDevice;

namespace mdc::ui {

// Draws a picture into a rectangle given in twips of the painter.
struct ReportDrawing {
  std::function<void(QPainter&, const QRectF&)> draw{};
  QSizeF size_twips{};
  explicit operator bool() const { return static_cast<bool>(draw); }
};

// The orientation a report is printed in on an A4 page.
QPageLayout::Orientation report_orientation(const Report& report);

// Paints the report on a paged device (a QPrinter or a QPdfWriter) whose
// page layout is already set. Returns the number of pages.
int print_report(const Report& report, const ReportDrawing& drawing,
                 QPagedPaintDevice& device);

// The whole report as a PDF file's bytes, A4 in its orientation.
std::string report_pdf(const Report& report, const ReportDrawing& drawing);

}  // namespace mdc::ui
