#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

namespace mivo::test {

// A page of a test TIFF, written by libtiff directly (not by the code under test).
struct TestPage {
    enum Kind { Bilevel, Grey, Rgb } kind = Grey;
    QSize size;
    float xdpi = 0, ydpi = 0;  // 0: no resolution tags
};
// Writes the pages with a pattern of their own each (stripes per page number); false on error.
bool writeTestTiff(const QString& fileName, const std::vector<TestPage>& pages);

// The pages of a TIFF as libtiff decodes them, ARGB32 with the file's resolution in inches
// (empty when unreadable).
std::vector<QImage> readTiffPages(const QString& fileName);

}  // namespace mivo::test
