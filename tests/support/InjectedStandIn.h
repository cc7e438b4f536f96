#pragma once

// A stand-in under a name the program's registration leaves empty (an outside program, a file
// whose layout is not known), for one test's scope: it shows what the caller does with an answer
// the program itself never gets. A fixture fills such a name only through these, so the check
// of the program's hooks can tell an injection from a fixture that hides an empty name.

#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"

#include <QString>

namespace mivo::test {

class InjectedSubsystem {
public:
    InjectedSubsystem(QString name, nav::Subsystem standIn) : name_(std::move(name)) { nav::registerSubsystem(name_, std::move(standIn)); }
    ~InjectedSubsystem() { nav::registerSubsystem(name_, {}); }
    InjectedSubsystem(const InjectedSubsystem&) = delete;
    InjectedSubsystem& operator=(const InjectedSubsystem&) = delete;

private:
    QString name_;
};

class InjectedEntryForm {
public:
    InjectedEntryForm(QString name, nav::EntryFormOpener standIn) : name_(std::move(name)) {
        nav::registerEntryForm(name_, std::move(standIn));
    }
    ~InjectedEntryForm() { nav::unregisterEntryForm(name_); }
    InjectedEntryForm(const InjectedEntryForm&) = delete;
    InjectedEntryForm& operator=(const InjectedEntryForm&) = delete;

private:
    QString name_;
};

}  // namespace mivo::test
