/*
 * Provides a button that asks the supplier for an article's availability and shows the answer as
 * its text and icon. setArtnid() chooses the article and resets the button; a click runs getxml(),
 * which stores the answer in `werte_`, and then setverfuegbar(), which displays it.
 */
#include "articles/forms/Verfuegbarkeit.h"

#include "frame/dialogs/MessageService.h"

#include <QApplication>
#include <QIcon>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

namespace mivo::articles {

namespace {
// Icon paths are relative to the program's directory, not to the working directory.
QIcon bild(const QString& name) { return QIcon(QApplication::applicationDirPath() + u'/' + name); }
}  // namespace

Verfuegbarkeit::Verfuegbarkeit(db::Database& db, QWidget* parent) : QWidget(parent), db_(db) {
    button_ = new QPushButton(QStringLiteral("Verfügbarkeit"), this);
    button_->setObjectName(QStringLiteral("btVerfuegbar"));
    button_->setGeometry(rect());
    connect(button_, &QPushButton::clicked, this, [this] {
        getxml();
        setverfuegbar();
    });
}

void Verfuegbarkeit::resizeEvent(QResizeEvent* event) {
    // No layout manages the button, so it is fitted to the widget on each resize.
    button_->setGeometry(QRect(QPoint(0, 0), event->size()));
    QWidget::resizeEvent(event);
}

// An article without a supplier number hides the whole widget.
void Verfuegbarkeit::setArtnid(qint64 artikel) {
    artnid_ = artikel;
    const bool vomLieferanten = maxdataArtikelnummer(db_, artikel).has_value();
    button_->setText(QStringLiteral("Verfügbarkeit"));
    button_->setIcon(bild(QStringLiteral("symbole/box_view.png")));
    button_->setEnabled(vomLieferanten);
    setVisible(vomLieferanten);
}

bool Verfuegbarkeit::getxml() {
    QString nummer;
    if (artnid_ != 0) {
        const auto n = maxdataArtikelnummer(db_, artnid_);
        if (!n) {
            frame::basemsgbox(QStringLiteral("Artikel nicht vorhanden !!!"), frame::IconInformation, {}, 2);
            return false;
        }
        nummer = *n;
    }
    const auto antwort = maxdataHolen(zugang, nummer);
    if (!antwort) {
        // The button shows the values of the previous query again.
        frame::basemsgbox(kZeitueberschreitung, frame::IconExclamation);
        return false;
    }
    // An answer that yields no values resets `werte_` to its defaults, whereas the failed query
    // above leaves it unchanged.
    werte_ = verfuegbarkeitAus(*antwort).value_or(VerfuegbarkeitsWerte{});
    return true;
}

void Verfuegbarkeit::setverfuegbar() {
    const VerfuegbarAnzeige a = verfuegbarAnzeige(werte_);
    button_->setText(a.text);
    button_->setIcon(bild(a.bild));
}

}  // namespace mivo::articles
