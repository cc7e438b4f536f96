#include "output/viewer/AnnotatedImage.h"

#include "output/viewer/ImageFilePages.h"
#include "platform/report/TiffPages.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <ranges>

namespace mivo::output {

bool AnnotatedImage::load(const QString& fileName, QString* error) {
    ui::ImagePages read = readViewerPages(fileName);
    if (read.pages.empty()) {
        if (error)
            *error = read.error;
        return false;
    }
    file_ = fileName;
    pages_ = std::move(read.pages);
    annotations_.clear();
    modified_ = false;
    return true;
}

const QImage& AnnotatedImage::page(int page) const {
    static const QImage none;
    return page >= 1 && page <= pageCount() ? pages_[size_t(page - 1)] : none;
}

void AnnotatedImage::add(int page, Annotation annotation) {
    if (page < 1 || page > pageCount() || annotation.type == AnnotationType::None ||
        annotation.type == AnnotationType::Select)
        return;
    annotations_[page].push_back(std::move(annotation));
    modified_ = true;
}

const QVector<Annotation>& AnnotatedImage::annotations(int page) const {
    static const QVector<Annotation> none;
    const auto it = annotations_.find(page);
    return it == annotations_.end() ? none : it->second;
}

bool AnnotatedImage::selectAt(int page, const QPointF& point) {
    auto it = annotations_.find(page);
    if (it == annotations_.end())
        return false;
    for (Annotation& a : std::views::reverse(it->second)) {
        if (a.bounds().contains(point)) {
            a.selected = true;
            return true;
        }
    }
    return false;
}

int AnnotatedImage::deleteSelected() {
    int removed = 0;
    for (auto& [page, list] : annotations_)
        removed += int(list.removeIf([](const Annotation& a) { return a.selected; }));
    return removed;
}

bool AnnotatedImage::burnInAndSave(QString* error) {
    const QString shown = QDir::toNativeSeparators(file_);
    std::vector<QImage> burnt = pages_;
    for (const auto& [page, list] : annotations_)
        if (!list.isEmpty())
            burnt[size_t(page - 1)] = burnIn(pages_[size_t(page - 1)], list);

    const QString suffix = QFileInfo(file_).suffix().toLower();
    bool ok = false;
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff")) {
        ok = report::writeTiffPages(file_, burnt, error);
    } else if (!isPcxFile(file_) && QImageWriter::supportedImageFormats().contains(suffix.toLatin1()) &&
               suffix != QLatin1String("gif")) {
        QSaveFile out(file_);
        QImageWriter writer(&out, suffix.toLatin1());
        ok = out.open(QIODevice::WriteOnly) && writer.write(burnt.front()) && out.commit();
        if (!ok && error)
            *error = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(shown);
    } else if (error) {
        *error = QStringLiteral(
                     "Anmerkungen können in %1-Dateien nicht gespeichert werden. "
                     "Speichern Sie die Seite als Bitmap.")
                     .arg(suffix.toUpper());
    }
    if (!ok)
        return false;
    pages_ = std::move(burnt);
    annotations_.clear();
    modified_ = false;
    return true;
}

}  // namespace mivo::output
