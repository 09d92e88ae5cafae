// The running element counter of a preview read: one count over every
// element list. Once it has passed the limit, the list being read and every
// later one stop.
#pragma once

#include <cstdint>
#include <limits>

class JwcPreviewBudget {
 public:
  explicit JwcPreviewBudget(std::int64_t limit) : limit_(limit) {}
  static JwcPreviewBudget Unlimited() { return JwcPreviewBudget(std::numeric_limits<std::int64_t>::max()); }

  // True, counting it, when one more element may be read.
  bool Next() {
    if (counter_ > limit_) return false;
    ++counter_;
    return true;
  }
  // True while the limit has not been passed: the tables that follow an
  // element list are read only then.
  bool Open() const { return counter_ <= limit_; }

 private:
  std::int64_t limit_;
  std::int64_t counter_ = 0;
};
