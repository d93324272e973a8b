/*
 * Fills the type registry for the group by calling each component's static RegisterType, first the
 * texture, particle and screen helpers, then the animation ones. No value passes between the
 * calls. Each component keeps its own field list, so a new field is added there and not here.
 */
#include "effects/RegisterRenderingHelperTypes.h"

#include "effects/AnimationHelpers.h"
#include "effects/AnimationOffset.h"
#include "effects/AnimatorKeepState.h"
#include "effects/BillboardMulticam.h"
#include "effects/CombineChildren.h"
#include "effects/LinearAnimator.h"
#include "effects/MulticamManager.h"
#include "effects/ParticleRotation.h"
#include "effects/ParticlesUnscaledTime.h"
#include "effects/ScreenPostProcessing.h"
#include "effects/SetSortingLayer.h"
#include "effects/ShaderValueExposer.h"
#include "effects/StartParticles.h"
#include "effects/TextureAnimator.h"
#include "effects/UVScroller.h"
#include "effects/UVSharedScroller.h"
#include "effects/VHSRecorder.h"

// StartParticles passes a name alone, while TextureAnimator and ShaderValueExposer also list
// fields, so this function needs no knowledge of either.
void RegisterRenderingHelperTypes() {
    TextureAnimator::RegisterType();
    UVSharedScroller::RegisterType();
    UVScroller::RegisterType();
    ShaderValueExposer::RegisterType();
    ParticleRotation::RegisterType();
    ParticlesUnscaledTime::RegisterType();
    StartParticles::RegisterType();
    SetSortingLayer::RegisterType();
    CombineChildren::RegisterType();
    ScreenPostProcessing::RegisterType();
    VHSRecorder::RegisterType();
    MulticamManager::RegisterType();
    BillboardMulticam::RegisterType();

    AnimationHelpers::RegisterType();
    AnimationOffset::RegisterType();
    AnimatorKeepState::RegisterType();
    LinearAnimator::RegisterType();
}
