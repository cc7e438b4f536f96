// Extras › Systemeinstellungen as the program registers it, on a new tenant: without a lock word
// the form opens at once, without the prompt "Passwort eingeben"; once a lock word is set the
// prompt guards it, a wrong word is refused, the right one (in any case) lets the user in, and
// "Abbrechen" of the prompt closes the form.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/Passwort2Dialog.h"
#include "frame/nav/EntryForms.h"
#include "masters/settings/forms/SyseinstForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BasePageFrame.h"
#include "ui/base/LockWordCheck.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace mivo::test {
namespace {

using masters::settings::forms::SyseinstForm;

QString s(const char* t) { return QString::fromUtf8(t); }

class SyseinstCallers : public ProgramTenant {
protected:
    void TearDown() override {
        alleSchliessen<SyseinstForm>();
        ProgramTenant::TearDown();
    }
    // Opens the form as the menu row does; `antworten` answers each prompt that shows, which
    // is then counted; a prompt it leaves open is cancelled.
    QPointer<SyseinstForm> oeffnen(const std::function<void(frame::Passwort2Dialog&)>& antworten) {
        QTimer uhr;
        uhr.setInterval(20);
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            auto* d = offen<frame::Passwort2Dialog>();
            if (!d || beantwortet.contains(d))
                return;
            beantwortet << d;
            titel << d->windowTitle();
            if (auto* form = offen<SyseinstForm>())
                seitenHinterDerAbfrage << form->seiten->isVisible();
            antworten(*d);
            if (d->isVisible())
                d->reject();
        });
        uhr.start();
        EXPECT_TRUE(nav::openEntryForm({s("syseinst"), {}, false, false}));
        QPointer<SyseinstForm> f = offen<SyseinstForm>();
        // The guard runs once the form has been shown.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        uhr.stop();
        return f;
    }
    static void eingeben(frame::Passwort2Dialog& d, const char* wort) {
        auto* feld = d.findChild<QLineEdit*>(s("passwort"));
        auto* bestaetigen = d.findChild<QPushButton*>(s("bestaetigen"));
        ASSERT_TRUE(feld && bestaetigen);
        feld->setFocus();
        QTest::keyClicks(feld, s(wort));
        QTest::mouseClick(bestaetigen, Qt::LeftButton);
    }

    frame::ScriptedMessageService messages;
    QList<QDialog*> beantwortet;
    QStringList titel;
    QList<bool> seitenHinterDerAbfrage;  // whether the pages showed while a prompt was open
};

TEST_P(SyseinstCallers, WithoutALockWordTheFormOpensAtOnce) {
    ASSERT_TRUE(SyseinstForm::zugangswort().trimmed().isEmpty()) << "a new tenant has no lock word";
    QPointer<SyseinstForm> f = oeffnen([](frame::Passwort2Dialog&) {});
    EXPECT_TRUE(titel.isEmpty()) << "no prompt: " << titel.join(u'|').toStdString();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(f->lchecked);
    EXPECT_TRUE(f->okKnopf->isEnabled() && f->speichernKnopf->isEnabled());
    EXPECT_TRUE(f->seiten->isVisible());
    EXPECT_FALSE(messages.shownTexts().contains(s("Bitte geben Sie ein Passwort ein"))) << messages.shownTexts().join(u'|').toStdString();
    QTest::mouseClick(f->abbrechenKnopf, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(!f || !f->isVisible());
}

TEST_P(SyseinstCallers, WithALockWordThePromptGuardsTheForm) {
    ui::LockWordStore store = ui::LockWordStore::globalSetting();
    ui::LockWordCheck::setLockWord(store, s("Geheim"));
    ASSERT_FALSE(SyseinstForm::zugangswort().contains(s("Geheim"), Qt::CaseInsensitive)) << "kept as its hash";
    struct Fall {
        const char* name;
        std::vector<const char*> woerter;  // typed one after the other; none: "Abbrechen"
        bool offen;
    } faelle[] = {
        {"wrong, then right in other case", {"falsch", "gEHEIM"}, true},
        {"Abbrechen", {}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        beantwortet.clear();
        titel.clear();
        seitenHinterDerAbfrage.clear();
        const std::size_t vorher = messages.shown().size();
        QPointer<SyseinstForm> f = oeffnen([&](frame::Passwort2Dialog& d) {
            for (const char* wort : fall.woerter)
                eingeben(d, wort);
            if (fall.woerter.empty())
                QTest::mouseClick(d.findChild<QPushButton*>(s("abbrechen")), Qt::LeftButton);
        });
        EXPECT_EQ(titel, QStringList{s("Passwort eingeben")});
        EXPECT_EQ(seitenHinterDerAbfrage, QList<bool>{false}) << "nothing of the form shows before the word is given";
        QStringList gesagt;
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            gesagt << messages.shown()[i].text;
        if (fall.offen) {
            EXPECT_EQ(gesagt.count(s("Bitte geben Sie das Passwort erneut ein")), 1) << "the wrong word is refused: " << gesagt.join(u'|').toStdString();
            ASSERT_TRUE(f);
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(f->isEnabled());
            EXPECT_TRUE(f->lchecked);
            EXPECT_TRUE(f->seiten->isVisible()) << "the pages once the word was given";
            QTest::mouseClick(f->abbrechenKnopf, Qt::LeftButton);
            QApplication::processEvents();
        } else {
            EXPECT_FALSE(gesagt.contains(s("Bitte geben Sie das Passwort erneut ein"))) << gesagt.join(u'|').toStdString();
            EXPECT_TRUE(!f || !f->isVisible()) << "the refused form closes";
            if (f) {
                EXPECT_FALSE(f->lchecked);
            }
        }
        alleSchliessen<SyseinstForm>();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SyseinstCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
