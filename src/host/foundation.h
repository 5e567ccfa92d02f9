// The core of the foundation library: its exception, counted objects, locks and numbers.
#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "host/text.h"

namespace karbel {

// The failure of a library operation, with a text for the user.
class Exception : public std::exception {
 public:
  explicit Exception(CString message);
  const CString& GetText() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  CString message_;
  std::string utf8_;
};

// An object that carries its own reference count, for share_ptr.
class CRefCounted {
 public:
  CRefCounted() = default;
  CRefCounted(const CRefCounted&) = delete;
  CRefCounted& operator=(const CRefCounted&) = delete;
  virtual ~CRefCounted() = default;

  void AddRef() const { ++references_; }
  void Release() const {
    if (--references_ == 0) delete this;
  }

 private:
  mutable std::atomic<int> references_ = 0;
};

// Shares a CRefCounted made with new; the last pointer to let go deletes it.
template <class T>
class share_ptr {
 public:
  share_ptr() = default;
  explicit share_ptr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  share_ptr(const share_ptr& other) : share_ptr(other.object_) {}
  share_ptr(share_ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class Derived>
  share_ptr(const share_ptr<Derived>& other) : share_ptr(other.get()) {}
  ~share_ptr() {
    if (object_) object_->Release();
  }
  share_ptr& operator=(share_ptr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

namespace commkit {

// A lock that its holder may take again, and the guard that holds it for a scope.
using CCriticalSectionHandle = std::recursive_mutex;
using CCriticalSectionSync = std::lock_guard<CCriticalSectionHandle>;

// Numbers are written without exponent and never as "-0". Rounding is half away from zero on the
// decimal value, so 2.675 gives 2.68.
struct DataConvert {
  // As a number of places: 9 in a comparison; in a text, as many as it takes to read back equal.
  static constexpr int kDefaultPlaces = -1;

  static constexpr bool StringEqual(TextView a, TextView b) { return a == b; }
  // |a − b| < 0.5 × 10^−places.
  static bool FloatEqual(double a, double b, int places = kDefaultPlaces);
  static double FloatRound(double value, int places);
  static double FloatRound2(double value, int places);
  static CString Long2Text(int value);
  static CString Float2Text(double value, int places, bool keepTrailingZeros);
  static CString Float2TextEx(double value, int places, bool keepTrailingZeros);
};

struct CStringToolkit {
  // The text's leading decimal number, after any white space. Anything else, and anything that is
  // not finite, reads as 0.
  static double StrToDouble(TextView text);
  // The text's leading whole number, held to the range of int; 0 when there is none.
  static int StrToIntW(TextView text);
  // Six places, without trailing zeros.
  static CString DblToStr(double value);
  static CString IntToStr(int value);
  // Whether the whole text is a decimal number.
  static bool CheckIsNumber(TextView text);
  // Words are what lies between separators, empty ones included. The empty text has none.
  static int CountWord(TextView text, wchar_t separator);
  // Counts from 1; empty beyond the last word.
  static CString ReadWord(TextView text, int number, wchar_t separator);
};

}  // namespace commkit
}  // namespace karbel

using karbel::commkit::CCriticalSectionHandle;
using karbel::commkit::CCriticalSectionSync;
using karbel::commkit::CStringToolkit;
using karbel::commkit::DataConvert;
