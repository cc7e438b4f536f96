#pragma once

namespace mivo::frame {

// The stop request of a long loop: the loop clears it before it starts and tests it before
// each element; Esc in the loop calls stopit().
class StopFlag {
public:
    void clear() { stop_ = false; }
    void set() { stop_ = true; }
    bool isSet() const { return stop_; }
    explicit operator bool() const { return stop_; }

private:
    bool stop_ = false;
};

// Asks "Programm anhalten"; Yes sets the flag, No leaves it as it was.
void stopit(StopFlag& lstop);

}  // namespace mivo::frame
