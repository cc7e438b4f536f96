#include "masters/forms/WichtigeHinweise.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/StandardForm2.h"

#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace mivo::masters {

namespace N = mivo::fields::notizen;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

}  // namespace

WichtigeHinweise::WichtigeHinweise(QWidget* parent) : BaseForm(parent) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    text = new ui::BaseEdit(this);
    text->setObjectName(QStringLiteral("hinweis"));
    QFont f(QStringLiteral("Arial"), 9);
    f.setBold(true);
    text->setFont(f);
    text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: yellow; color: black; }"));
    layout->addWidget(text);
}

void WichtigeHinweise::notizenOeffnen(ui::StandardForm2& form, qint64 adresse) {
    db::OpenSpec spec;
    spec.where = db::sqlText(u"({} = ? OR {} = ?) AND {} = 0", N::not_nadrid, N::not_nadrid2, N::not_naufid);
    spec.params = {adresse, adresse};
    // Opened once per form: the rows keep their edits and the window its bound row.
    if (!form.session().cursor(n(N::kTable)))
        form.session().openTable(n(N::kTable), n(N::kTable), spec).first();
}

WichtigeHinweise* WichtigeHinweise::oeffnen(ui::StandardForm2& form, qint64 adresse, QWidget* rahmen) {
    notizenOeffnen(form, adresse);
    db::Cursor& c = *form.session().cursor(n(N::kTable));
    const int fWichtig = c.fieldIndex(n(N::not_wichtig)), fText = c.fieldIndex(n(N::not_text)),
              fAuf = c.fieldIndex(n(N::not_naufid)), fDatum = c.fieldIndex(n(N::not_datum)),
              fKz = c.fieldIndex(n(N::not_cuserkz));
    QString gesamt, einzeln;
    int erste = -1, anzahl = 0;
    // Newest first.
    std::vector<int> reihe;
    for (int r = 0; r < c.rowCount(); ++r)
        reihe.push_back(r);
    std::stable_sort(reihe.begin(), reihe.end(),
                     [&](int a, int b) { return c.value(a, fDatum).toDate() > c.value(b, fDatum).toDate(); });
    for (int r : reihe) {
        if (!c.isVisible(r) || !c.value(r, fWichtig).toBool() || c.value(r, fAuf).toInt() != 0 ||
            c.value(r, fText).toString().trimmed().isEmpty())
            continue;
        const QString kopf = c.value(r, fDatum).toDate().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                             c.value(r, fKz).toString().trimmed();
        gesamt += kopf + QLatin1Char('\n') + c.value(r, fText).toString() + QLatin1Char('\n') +
                  QString(49, QLatin1Char('-')) + QLatin1Char('\n');
        if (erste < 0) {
            erste = r;
            einzeln = kopf;
        }
        ++anzahl;
    }
    if (anzahl == 0)
        return nullptr;
    auto* w = new WichtigeHinweise(&form);
    w->anzahl = anzahl;
    w->setWindowIcon(form.windowIcon());
    if (anzahl == 1) {
        w->setWindowTitle(QStringLiteral("Wichtiger Hinweis vom ") + einzeln);
        c.go(erste);
        form.binder().bind(*w->text, n(N::kTable), n(N::not_text));
    } else {
        w->setWindowTitle(QStringLiteral("Wichtige Hinweise (%1)").arg(anzahl));
        w->text->setPlainText(gesamt);
        w->text->setReadOnly(true);
    }
    if (rahmen) {
        const QPoint unten = rahmen->mapToGlobal(QPoint(0, rahmen->height() - 150));
        w->setGeometry(unten.x(), unten.y(), rahmen->width(), 150);
    }
    w->setFixedSize(rahmen ? rahmen->width() : 600, 150);
    if (form.isVisible())
        w->show();
    return w;
}

}  // namespace mivo::masters
