#pragma once
// A toast: a small notice that is either showing (its object on) or not.
#include "core/framework/_BaseBehaviour.h"

namespace Zarvo {

class BaseToast : public _BaseBehaviour {
public:
    virtual bool IsShowing() const { return m_IsShowing; }
    virtual void Show();
    virtual void Hide();

private:
    bool m_IsShowing = false;
};

} // namespace Zarvo
