/*
 * Shows the attendance prompt and books a come or a go for the user. Both booking buttons end in
 * buchen, which calls stempeln and accepts the dialog only when the booking was made; the third
 * button rejects it without booking. The moment comes from a clock function the caller may supply.
 */
#include "time/day/forms/AzebdeForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::time::day::forms {

namespace P = mivo::fields::person;

AzebdeForm::AzebdeForm(db::Database& db, qint64 benutzer, Uhr uhr, QWidget* parent)
    : QDialog(parent), db_(db), benutzer_(benutzer), uhr_(std::move(uhr)) {
    // Calling an empty std::function throws, so the system clock must be in place before a button
    // can reach buchen.
    if (!uhr_)
        uhr_ = [] { return QDateTime::currentDateTime(); };
    setWindowTitle(QStringLiteral("Anwesenheit"));
    // Closing only hides the dialog; whoever created it, or its parent, has to delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const QString name =
        db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {benutzer_}).toString().trimmed();
    text_ = new QLabel(QStringLiteral("%1, Sie sind heute noch nicht angemeldet.\nBitte buchen Sie Ihre Anwesenheit.")
                           .arg(name.isEmpty() ? QStringLiteral("Hallo") : name),
                       this);
    kommen_ = new QPushButton(QStringLiteral("Kommen"), this);
    gehen_ = new QPushButton(QStringLiteral("Gehen"), this);
    auto* spaeter = new QPushButton(QStringLiteral("Später"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(kommen_);
    knoepfe->addWidget(gehen_);
    knoepfe->addWidget(spaeter);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(text_);
    lay->addLayout(knoepfe);
    connect(kommen_, &QPushButton::clicked, this, [this] { buchen(Stempel::Kommen); });
    connect(gehen_, &QPushButton::clicked, this, [this] { buchen(Stempel::Gehen); });
    connect(spaeter, &QPushButton::clicked, this, &QDialog::reject);
    kommen_->setDefault(true);
}

bool AzebdeForm::buchen(Stempel art) {
    // The clock is read at the click: a prompt opened at 08:00 and answered at 08:20 books 08:20.
    const Stempelergebnis r = stempeln(db_, benutzer_, art, uhr_());
    if (!r.gebucht) {
        frame::basemsgbox(r.fehler, frame::IconExclamation, QStringLiteral("Anwesenheit"));
        return false;
    }
    accept();
    return true;
}

}  // namespace mivo::time::day::forms
