#include "ui/base/BildFeld.h"

#include "frame/errors/Geschuetzt.h"
#include "frame/forms/Dateiwahl.h"
#include "ui/base/BaseImageExt.h"
#include "ui/base/BaseLabel.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo::ui {

BildFeld::BildFeld(Lesen lesen, Schreiben schreiben, const QString& loeschenText, QWidget* parent)
    : QWidget(parent), lesen_(std::move(lesen)), schreiben_(std::move(schreiben)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    bild = new BaseImageExt(this);
    bild->setObjectName(QStringLiteral("baseimageext1"));
    keins = new BaseLabel(QStringLiteral("Kein Bild"), this);
    keins->setAlignment(Qt::AlignCenter);
    l->addWidget(bild, 1);
    l->addWidget(keins, 1);

    auto* knoepfe = new QHBoxLayout;
    waehlen = new QPushButton(QStringLiteral("..."), this);
    waehlen->setObjectName(QStringLiteral("cmdBildWaehlen"));
    loeschen = new QPushButton(loeschenText, this);
    loeschen->setObjectName(QStringLiteral("cmdBildLoeschen"));
    if (loeschenText.isEmpty()) {
        loeschen->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
        loeschen->setToolTip(QStringLiteral("Bild entfernen"));
    }
    knoepfe->addWidget(waehlen);
    knoepfe->addWidget(loeschen);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    connect(waehlen, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Bild"), [this] {
        const QString datei = frame::dateiOeffnen(this, QStringLiteral("Bild auswählen"), QString(),
                                                  QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)"));
        if (datei.isEmpty())
            return;
        schreiben_(QDir::toNativeSeparators(datei));
        auffrischen();
    }); });
    connect(loeschen, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Bild"), [this] {
        schreiben_(QString());
        auffrischen();
    }); });
}

void BildFeld::auffrischen() {
    const QString erste = lesen_().split(u'\n').value(0).trimmed();
    const QString datei = QDir::fromNativeSeparators(erste);
    // A file that cannot be read is told by the picture control; the field keeps its path.
    const bool zeigen = !erste.isEmpty() && (datei == bild->image() || bild->setImage(datei));
    bild->setVisible(zeigen);
    keins->setVisible(!zeigen);
}

void BildFeld::setSchreibbar(bool schreibbar) {
    for (QPushButton* b : {waehlen, loeschen})
        b->setEnabled(schreibbar);
}

}  // namespace mivo::ui
