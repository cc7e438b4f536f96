#pragma once

#include <QString>
#include <functional>

namespace mivo::office::documents {

// The workstation's telephony device: its lines, the line it works on, asynchronous dialling
// and the numbers of incoming calls.
class Telefongeraet {
public:
    virtual ~Telefongeraet() = default;
    // Empty when the device answers, else why not (German).
    virtual QString verbinden() = 0;
    virtual int numlines() const = 0;
    virtual int currentlineid() const = 0;  // 0-based, -1 without lines
    virtual void setCurrentlineid(int line) = 0;
    virtual QString linename() const = 0;   // the current line's name
    // Starts a call on the current line; false when the device is not there.
    virtual bool makeCallAsynch(const QString& number) = 0;
    // Receives the number of every incoming call (`OnCall`).
    virtual void setOnCall(std::function<void(const QString& number)> onCall) = 0;
};

// The device the program uses; the local-socket adapter unless one was set.
Telefongeraet& telefongeraet();
void setTelefongeraet(Telefongeraet* geraet);  // not owned; nullptr: back to the adapter

}  // namespace mivo::office::documents
