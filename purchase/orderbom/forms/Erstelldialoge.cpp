#include "purchase/orderbom/forms/Erstelldialoge.h"

#include "frame/forms/AuswahlDialog.h"
#include "frame/forms/Dateiwahl.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::purchase::orderbom {

namespace {

std::optional<QString> anhaengeWaehlen(QWidget* parent) {
    QDialog d(parent);
    d.setObjectName(QStringLiteral("anhaenge"));
    d.setWindowTitle(QStringLiteral("Anhänge"));
    auto* l = new QVBoxLayout(&d);
    auto* liste = new QPlainTextEdit(&d);
    auto* datei = new QPushButton(QStringLiteral("Datei hinzufügen..."), &d);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    l->addWidget(new QLabel(QStringLiteral("Anhänge (eine Datei je Zeile):"), &d));
    l->addWidget(liste);
    l->addWidget(datei);
    l->addWidget(bb);
    QObject::connect(datei, &QPushButton::clicked, &d, [&] {
        for (const QString& f : frame::dateienOeffnen(&d, QStringLiteral("Anhang wählen")))
            liste->appendPlainText(QDir::toNativeSeparators(f));
    });
    QObject::connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    QString text;
    for (const QString& zeile : liste->toPlainText().split(u'\n'))
        if (!zeile.trimmed().isEmpty())
            text += zeile.trimmed() + QStringLiteral("\r\n");
    return text;
}

}  // namespace

Erstelldialoge erstelldialoge(std::function<QString()> titel, QWidget* parent) {
    Erstelldialoge d;
    d.auswaehlen = [titel = std::move(titel), parent](db::DataSession& s) {
        frame::AuswahlWindow::Options o;
        o.mode = 1;
        o.caption = o.text = titel();
        return !frame::auswahl(s, o, parent).labort;
    };
    d.anhaenge = [parent] { return anhaengeWaehlen(parent); };
    return d;
}

}  // namespace mivo::purchase::orderbom
