#pragma once
// The parameters of one tracking event: an ordered table of name -> boxed value (int, bool, float or
// text). Set replaces a value in its place; a new name goes to the end, so the table reads in the
// order the event's classes set them, ancestors first.
#include <string>
#include <utility>
#include <vector>

#include "core/framework/Boxed.h"

namespace Zarvo {

class AnalyticParams {
public:
    using Entry = std::pair<std::string, Boxed>;

    void Set(const std::string& name, Boxed value);
    // The value under the name; an empty box when there is none.
    Boxed Get(const std::string& name) const;
    bool Contains(const std::string& name) const;

    bool empty() const { return m_Entries.empty(); }
    size_t size() const { return m_Entries.size(); }
    std::vector<Entry>::const_iterator begin() const { return m_Entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_Entries.end(); }

    // "{level=3, user_gold=10, position=win}" for the log.
    std::string ToString() const;

private:
    std::vector<Entry> m_Entries;
};

} // namespace Zarvo
