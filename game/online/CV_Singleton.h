// The services layer's find-or-create singleton: the scene singleton's rules, and destroying
// the instance sets the quit flag, so nothing recreates a service while the game shuts down.
#pragma once

#include "foundation/Singleton.h"

namespace CorvelSDK {

template <class T>
class CV_Singleton : public Vantor::Singleton<T> {
 public:
  // For test harnesses that build a fresh world after an old one was torn down.
  static void ClearQuitFlag() { Vantor::Singleton<T>::_isQuit = false; }

  // Kept in the destructor rather than an entry, so an override cannot lose it.
  ~CV_Singleton() override {
    if (Vantor::Singleton<T>::instance.Id() == this->Id()) Vantor::Singleton<T>::_isQuit = true;
  }
};

}  // namespace CorvelSDK
