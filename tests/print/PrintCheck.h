#pragma once

// What a person does with a printed page, done by programs: the PDF turned into an image
// (poppler's pdftoppm), every barcode on it read back by a real decoder (zbar), the PDF's fonts
// listed (pdffonts) and its text extracted (pdftotext); and the page's text layout checked
// against the type's own measures.

#include "Tavrolin/print/PrintDocument.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <set>
#include <string>
#include <utility>

namespace Tavrolin::Testing {

// (symbology, data), e.g. ("CODE-128", "00000013"), ("QR-Code", "00000013").
using Decoded = std::multiset<std::pair<std::string, std::string>>;

// The first page of the PDF at that resolution, greyscale; a null image when pdftoppm fails.
QImage rasterize(const QString& pdfFile, int dpi = 300);
// Every symbol zbar finds on the image.
Decoded decodeBarcodes(const QImage& image);
// The output of a poppler tool (pdffonts, pdftotext) on the file; empty when it fails.
QString popplerTool(const QString& tool, const QStringList& args);

// Problems with the page's text: a text cut short (its lines joined differ from the text), a
// text that does not fit, a line whose measured ink leaves its box, two texts whose boxes
// overlap, a box off the page. Empty when the page is sound.
QStringList layoutProblems(const PrintPage& page, const QPaintDevice& device);

} // namespace Tavrolin::Testing
