/*
 * Builds a settings page of labelled input boxes from a list of keys and moves their texts to and
 * from the stored access data. einlesen, called by aktivieren or laden depending on
 * erstBeimZeigen_, fills the boxes and sets geladen_; schreiben saves only after that. The two
 * functions at the end set up the page for OXID and for FTP. Their test functions read the boxes
 * through wert, so a test uses what is typed now, not what is stored.
 */
#include "masters/settings/forms/ZugangSeite.h"

#include "frame/dialogs/MessageService.h"
#include "masters/settings/Verbindungstests.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivo::masters::settings::forms {

ZugangSeite::ZugangSeite(db::Database& db, const QString& section, const std::vector<Zugangsschluessel>& schluessel,
                         std::vector<Block> bloecke, Meldungen meldungen, bool erstBeimZeigen, QWidget* parent)
    : SyseinstSeite(parent), db_(db), section_(section), schluessel_(schluessel), bloecke_(std::move(bloecke)),
      meldungen_(std::move(meldungen)), erstBeimZeigen_(erstBeimZeigen) {
    auto* l = new QVBoxLayout(this);
    // Goes over bloecke_, as the parameter has been moved from. Boxes are added block by block,
    // while einlesen, schreiben and box pair boxen_[i] with schluessel_[i]: the keys must
    // therefore stand in the order of the blocks, and each must carry the title of one of them.
    for (std::size_t b = 0; b < bloecke_.size(); ++b) {
        auto* gruppe = new QGroupBox(bloecke_[b].titel, this);
        auto* g = new QGridLayout(gruppe);
        int r = 0;
        QLineEdit* passwort = nullptr;
        for (const Zugangsschluessel& s : schluessel_) {
            if (QString::fromUtf8(s.block) != bloecke_[b].titel)
                continue;
            auto* box = new QLineEdit(gruppe);
            box->setMaxLength(100);
            box->setObjectName(QString::fromUtf8(s.key));
            box->setProperty("tag", QString::fromUtf8(s.key));
            if (s.passwort) {
                box->setEchoMode(QLineEdit::Password);
                passwort = box;
            }
            g->addWidget(new QLabel(QString::fromUtf8(s.label), gruppe), r, 0);
            g->addWidget(box, r, 1);
            boxen_.push_back(box);
            ++r;
        }
        auto* zeigen = new QCheckBox(QStringLiteral("Passwort anzeigen"), gruppe);
        zeigen->setFocusPolicy(Qt::NoFocus);
        auto* knopf = new ui::BaseButton(QStringLiteral("Verbindung testen"), gruppe);
        knopf->setFocusPolicy(Qt::NoFocus);
        knopf->setObjectName(QStringLiteral("testen%1").arg(b));
        g->addWidget(zeigen, r, 1);
        g->addWidget(knopf, r + 1, 1, Qt::AlignRight);
        g->setColumnStretch(1, 1);
        l->addWidget(gruppe);
        // Added even for a block without a password box, so that the index in anzeigen_ is the
        // block's number.
        anzeigen_.push_back(zeigen);
        if (passwort)
            connect(zeigen, &QCheckBox::toggled, passwort,
                    [passwort](bool an) { passwort->setEchoMode(an ? QLineEdit::Normal : QLineEdit::Password); });
        connect(knopf, &QPushButton::clicked, this, [this, b] { testen(int(b)); });
    }
    l->addStretch(1);
}

void ZugangSeite::einlesen() {
    for (std::size_t i = 0; i < boxen_.size(); ++i)
        boxen_[i]->setText(zugangLesen(db_, section_, schluessel_[i]));
    geladen_ = true;
}

// geladen_ keeps a later showing from reading again and overwriting what the user has typed.
void ZugangSeite::aktivieren(bool) {
    if (erstBeimZeigen_ && !geladen_)
        einlesen();
}

void ZugangSeite::laden() {
    if (!erstBeimZeigen_)
        einlesen();
}

QString ZugangSeite::schreiben() {
    // Boxes that were never filled are empty, and saving them would overwrite the stored data;
    // leaving them alone counts as success.
    if (!geladen_)
        return {};
    // Stops at the first key that fails; the keys before it have been saved by then.
    for (std::size_t i = 0; i < boxen_.size(); ++i)
        if (!zugangSpeichern(db_, section_, schluessel_[i], boxen_[i]->text()))
            return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(QString::fromUtf8(schluessel_[i].key));
    return {};
}

QLineEdit* ZugangSeite::box(const char* key) const {
    for (std::size_t i = 0; i < boxen_.size(); ++i)
        if (qstrcmp(schluessel_[i].key, key) == 0)
            return boxen_[i];
    return nullptr;
}

// Trimmed for the tests, while schreiben hands on the text as typed. An unknown key gives an empty
// string.
QString ZugangSeite::wert(const char* key) const {
    const QLineEdit* b = box(key);
    return b ? b->text().trimmed() : QString();
}

// at throws for a number outside the blocks; a negative one becomes a huge size_t and throws too.
void ZugangSeite::testen(int block) {
    const bool ok = bloecke_.at(std::size_t(block)).test(*this);
    frame::basemsgbox(ok ? meldungen_.erfolg : meldungen_.fehler, ok ? frame::IconInformation : frame::IconExclamation,
                      QStringLiteral("mivo"));
}

ZugangSeite* oxidSeite(db::Database& db, QWidget* parent) {
    std::vector<ZugangSeite::Block> b = {
        {QStringLiteral("FTP-Zugangsdaten"),
         [](const ZugangSeite& s) { return ftpVerbindungTesten(s.wert("FTP-Server"), s.wert("FTP-Benutzer"), s.wert("FTP-Passwort")); }},
        {QStringLiteral("MySQL-Zugangsdaten"),
         [](const ZugangSeite& s) {
             return mysqlVerbindungTesten({s.wert("MySQL-Server"), s.wert("MySQL-Benutzer"), s.wert("MySQL-Passwort"), s.wert("MySQL-Datenbank")});
         }},
    };
    return new ZugangSeite(db, kOxid, oxidSchluessel(), std::move(b),
                           {QStringLiteral("Es konnte eine Verbindung hergestellt werden!"),
                            QStringLiteral("Es konnte keine Verbindung hergestellt werden!")},
                           true, parent);
}

ZugangSeite* ftpSeite(db::Database& db, QWidget* parent) {
    std::vector<ZugangSeite::Block> b = {
        {QStringLiteral("FTP-Zugangsdaten"),
         [](const ZugangSeite& s) { return ftpVerbindungTesten(s.wert("errorftpserver"), s.wert("errorftpuser"), s.wert("errorftppwd")); }},
    };
    return new ZugangSeite(db, kFtp, ftpSchluessel(), std::move(b),
                           {QStringLiteral("Verbindung erflogreich"), QStringLiteral("Verbindung nicht erflogreich")}, false, parent);
}

}  // namespace mivo::masters::settings::forms
