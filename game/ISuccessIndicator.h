#pragma once
// A goal counter's visual reaction to its state. The counter calls SetSuccess at every update, and
// SetFailed right after it while the goal can no longer be met; implementations keep no state of their own.
class ISuccessIndicator {
public:
    virtual ~ISuccessIndicator() = default;

    virtual void SetSuccess(bool success) = 0;
    virtual void SetFailed() = 0;
};
