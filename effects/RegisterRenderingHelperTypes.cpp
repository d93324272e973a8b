/*
 * Lists the rendering, particle and animation helpers by name, in the same way as the motion
 * helpers: a type name, then the fields data may set and the methods that can be called by name.
 * Types without fields are still registered, since the name alone lets data place them. References
 * that a component looks up on its own object, and values it computes while running, are not
 * listed.
 */
#include "effects/RegisterRenderingHelperTypes.h"

#include "audio/SoundDefField.h"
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
#include "engine/anim/AnimationCurveField.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeRegistry.h"

using engine::TypeRegistry;

void RegisterRenderingHelperTypes() {
    // Names are given exactly as the members are spelled, leading underscores included; data has
    // to use the same spelling.
    TypeRegistry::Register<TextureAnimator>("TextureAnimator")
        .Field("iX", &TextureAnimator::iX)
        .Field("iY", &TextureAnimator::iY)
        .Field("_uvTieX", &TextureAnimator::_uvTieX)
        .Field("_uvTieY", &TextureAnimator::_uvTieY)
        .Field("_fps", &TextureAnimator::_fps);
    // This one names a material and a list of target objects besides its offset and speed;
    // UVScroller below has only the latter two.
    TypeRegistry::Register<UVSharedScroller>("UVSharedScroller")
        .Field("sharedMaterial", &UVSharedScroller::sharedMaterial)
        .Field("targetObjects", &UVSharedScroller::targetObjects)
        .Field("offset", &UVSharedScroller::offset)
        .Field("speed", &UVSharedScroller::speed);
    TypeRegistry::Register<UVScroller>("UVScroller")
        .Field("offset", &UVScroller::offset)
        .Field("speed", &UVScroller::speed);
    TypeRegistry::Register<ShaderValueExposer>("ShaderValueExposer")
        .Field("material", &ShaderValueExposer::material)
        .Field("propertyName", &ShaderValueExposer::propertyName)
        .Field("value", &ShaderValueExposer::value);
    // ps and baseAngle are left out because Start sets both from the system on the object, so
    // loaded values would not last.
    TypeRegistry::Register<ParticleRotation>("ParticleRotation");
    // Its particle system is likewise looked up, here in Awake, which asserts that there is one.
    TypeRegistry::Register<ParticlesUnscaledTime>("ParticlesUnscaledTime");
    TypeRegistry::Register<StartParticles>("StartParticles");
    TypeRegistry::Register<SetSortingLayer>("SetSortingLayer").Field("sortLayer", &SetSortingLayer::sortLayer);
    TypeRegistry::Register<CombineChildren>("CombineChildren");
    TypeRegistry::Register<ScreenPostProcessing>("ScreenPostProcessing")
        .Field("intensity", &ScreenPostProcessing::intensity)
        .Field("material", &ScreenPostProcessing::material);
    // SetEffect is registered along with the settings, so the effect can be driven by name as well
    // as set up from data.
    TypeRegistry::Register<VHSRecorder>("VHSRecorder")
        .Field("cycleTime", &VHSRecorder::cycleTime)
        .Field("strength", &VHSRecorder::strength)
        .Field("buildupRate", &VHSRecorder::buildupRate)
        .Field("rowSize", &VHSRecorder::rowSize)
        .Field("rowVariation", &VHSRecorder::rowVariation)
        .Field("spread", &VHSRecorder::spread)
        .Field("offsetVariation", &VHSRecorder::offsetVariation)
        .Field("_VHSRecorderShader", &VHSRecorder::_VHSRecorderShader)
        .Field("direction", &VHSRecorder::direction)
        .Method("SetEffect", &VHSRecorder::SetEffect);
    // It has no settings: inst and currRenderCamera are static and filled while running, and the
    // subscription belongs to the enabled component.
    TypeRegistry::Register<MulticamManager>("MulticamManager");
    // Unlike Billboard, it registers no camera: an enabled MulticamManager passes in each camera
    // as that begins to render. Without such a manager in the scene, that call is not made.
    TypeRegistry::Register<BillboardMulticam>("BillboardMulticam")
        .Field("approximate", &BillboardMulticam::approximate)
        .Field("retainBaseRotation", &BillboardMulticam::retainBaseRotation);

    // Mostly methods rather than settings: registering them lets the object's actions be triggered
    // by name, with the targets and sounds they use supplied as fields.
    TypeRegistry::Register<AnimationHelpers>("AnimationHelpers")
        .Field("actionTarget", &AnimationHelpers::actionTarget)
        .Field("eventTarget", &AnimationHelpers::eventTarget)
        .Field("sounds", &AnimationHelpers::sounds)
        .Method("DisableSelf", &AnimationHelpers::DisableSelf)
        .Method("DestroySelf", &AnimationHelpers::DestroySelf)
        .Method("PlaySound", &AnimationHelpers::PlaySound)
        .Method("PlaySoundIndex", &AnimationHelpers::PlaySoundIndex)
        .Method("Vibrate", &AnimationHelpers::Vibrate)
        .Method("StopParticles", &AnimationHelpers::StopParticles)
        .Method("TriggerEventTarget", &AnimationHelpers::TriggerEventTarget);
    TypeRegistry::Register<AnimationOffset>("AnimationOffset");
    TypeRegistry::Register<AnimatorKeepState>("AnimatorKeepState");
    // The sets and the list are read by the codecs declared in the component's header. Listing
    // animList lets data start animations with the object, and is the way to a looping one, as
    // StartAnimator makes single passes only. An animatorSet index is not checked on loading, only
    // when the entry plays. Finish takes that same index.
    TypeRegistry::Register<LinearAnimator>("LinearAnimator")
        .Field("animatorSets", &LinearAnimator::animatorSets)
        .Field("animList", &LinearAnimator::animList)
        .Field("targets", &LinearAnimator::targets)
        .Method("Finish", &LinearAnimator::Finish);
}
