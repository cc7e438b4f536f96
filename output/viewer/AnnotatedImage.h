#pragma once

#include "output/viewer/Annotation.h"

#include <QImage>
#include <QString>
#include <map>
#include <vector>

namespace mivo::output {

// The viewer's file: its pages and the annotations not yet burnt in, per page (pages count
// from 1). Saving burns every annotation into its page and writes the file in its own format;
// a TIFF keeps all its pages, the unannotated ones pixel for pixel.
class AnnotatedImage {
public:
    // Reads the file; false with a German message when it cannot be read.
    bool load(const QString& fileName, QString* error);
    const QString& fileName() const { return file_; }
    int pageCount() const { return int(pages_.size()); }
    const QImage& page(int page) const;

    void add(int page, Annotation annotation);
    const QVector<Annotation>& annotations(int page) const;
    // Selects the topmost annotation under the point (page coordinates); false when none.
    bool selectAt(int page, const QPointF& point);
    // Removes the selected annotations of every page; the number removed.
    int deleteSelected();
    bool modified() const { return modified_; }

    // Burns the annotations in and writes the file; nothing changes on disk when it fails.
    bool burnInAndSave(QString* error);

private:
    QString file_;
    std::vector<QImage> pages_;
    std::map<int, QVector<Annotation>> annotations_;
    bool modified_ = false;
};

}  // namespace mivo::output
