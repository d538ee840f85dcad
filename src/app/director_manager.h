#pragma once

// Pairs the app's background and foreground notifications: the engine's
// animation stops at the first outstanding stop request and starts again
// only when all are withdrawn, or when a start is forced.

class DirectorManager {
public:
    static DirectorManager* manager();

    void stopAnimation();
    void startAnimation(bool force);
    int getStopCount() const { return stopCount_; }

private:
    DirectorManager() = default;
    int stopCount_ = 0;
};
