#pragma once

#include "ui/base/ImagePages.h"

namespace mivo::output {

// The pages of an image file for the viewer: what ui::readImagePages reads, PCX through our own
// decoder, and each page carrying the file's resolution (dots per metre) where the file gives one.
ui::ImagePages readViewerPages(const QString& fileName);

// True when the file is a PCX picture (the base image control cannot read it).
bool isPcxFile(const QString& fileName);

}  // namespace mivo::output
