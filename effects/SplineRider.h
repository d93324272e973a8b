#pragma once
// Rides its object along a path stored with it in the scene, at a steady speed, placed by the path's
// smoothed look-up. A looping path goes round for good; an open one stops at its end.
#include "effects/Spline.h"
#include "engine/scene/Component.h"

class SplineRider : public engine::Component {
public:
    Spline path;
    float speed = 1;    // path units per second of scaled time
    float distance = 0; // along the path so far

    static void RegisterType();

protected:
    void Start() override { Place(); }
    void Update() override;

private:
    void Place();
};
