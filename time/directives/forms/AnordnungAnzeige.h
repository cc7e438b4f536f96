#pragma once

#include "ui/base/StandardForm2.h"

#include <QStringList>
#include <functional>

class QTabWidget;
class QUrl;

namespace mivo::time::directives::forms {

// What a page of `anord2` shows a file with.
enum class Seitenart { Text, Html, Bild, Pdf, Andere, Fehlt };
Seitenart seitenart(const QString& pfad);

// `anord2(cdatei, nid)`: one due instruction full screen, one page per attached file (text and
// HTML in a text browser, pictures in the image view, PDFs as page images, other files handed
// to the desktop once their page is opened). "durchgeführt" records the user's confirmation,
// "nicht durchgeführt" closes without a record.
class AnordnungAnzeige : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    AnordnungAnzeige(const ui::FormSetup& setup, const QStringList& dateien, qint64 nid, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    void seiteZeigen(int index);
    QTabWidget* seiten = nullptr;
    // Other files go to their program; the desktop services by default.
    std::function<bool(const QUrl&)> extern_;

protected:
    bool beforeSave() override;
    void showEvent(QShowEvent* event) override;

private:
    QStringList dateien_;
    qint64 nid_ = 0;
};

}  // namespace mivo::time::directives::forms
