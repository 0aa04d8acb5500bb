// HeroController: the field and method list (content, copies, invocations by
// name, state dump) and the "hero" section of the state dump.
#include "engine/core/state_dump.h"
#include "engine/physics/collider.h"
#include "game/hero/camera_controller.h"
#include "game/hero/hero_controller.h"

namespace rw {

// Each entry ties a text name to a member. The compiler can't check the text, so renaming a member
// leaves its string as it was, while changing a string cuts off whatever looks the entry up by
// that name. A member left out of this list can't be reached by name.
void HeroController::Reflect(Reflector& r) {
    r.Field("idHero", idHero);
    r.Field("costHero", costHero);
    r.Field("noteHero", noteHero);
    r.Field("iconSale", iconSale);
    r.Field("pointShowHero", pointShowHero);
    r.Field("pointCheckRay", pointCheckRay);
    r.Field("moveLeftRight", moveLeftRight);
    r.Field("speedMoveLeftRight", speedMoveLeftRight);
    r.Field("speedMoveBack", speedMoveBack);
    // Six kinds of jump follow, each with its own height and speed: normal, power, rocket, jumper,
    // cable and bonus. A new kind needs both entries.
    r.Field("jumpNormalHeight", jumpNormalHeight);
    r.Field("speedJumpNormal", speedJumpNormal);
    r.Field("jumpPowerHeight", jumpPowerHeight);
    r.Field("speedJumpPower", speedJumpPower);
    r.Field("jumpRocketHeight", jumpRocketHeight);
    r.Field("speedJumpRocket", speedJumpRocket);
    r.Field("jumpJumperHeight", jumpJumperHeight);
    r.Field("speedJumpJumper", speedJumpJumper);
    r.Field("jumpCableHeight", jumpCableHeight);
    r.Field("speedJumpCable", speedJumpCable);
    r.Field("jumpBonusHeight", jumpBonusHeight);
    r.Field("speedJumpBonus", speedJumpBonus);
    // The balloon breaks the naming pattern of the jumps above, so its two strings can't be
    // derived from theirs.
    r.Field("balloonHeight", balloonHeight);
    r.Field("speedBalloonFly", speedBalloonFly);
    r.Field("myCollider", myCollider);
    r.Field("originScaleY", originScaleY);
    r.Field("originScaleX", originScaleX);
    r.Field("originPointY", originPointY);
    r.Field("statusHero", statusHero);
    r.Field("onlyShowMenu", onlyShowMenu);
    r.Field("addMoreMove", addMoreMove);
    r.Field("isDown", isDown);
    r.Field("mesStartMove", mesStartMove);
    r.Field("speedMove", speedMove);
    r.Field("doneMoveLeftRight", doneMoveLeftRight);
    r.Field("stopMoveLeftRight", stopMoveLeftRight);
    r.Field("sightCheckMove", sightCheckMove);
    r.Field("mesStartJump", mesStartJump);
    r.Field("speedJump", speedJump);
    r.Field("doneJumpHero", doneJumpHero);
    r.Field("checkFalling", checkFalling);
    r.Field("timeLerpJump", timeLerpJump);
    r.Field("maxHeightJump", maxHeightJump);
    r.Field("timeBeginJump", timeBeginJump);
    r.Field("timeFallJumper", timeFallJumper);
    r.Field("countTimeFallJumper", countTimeFallJumper);
    r.Field("timeFallPower", timeFallPower);
    r.Field("countTimeFallPower", countTimeFallPower);
    r.Field("timeFallNormal", timeFallNormal);
    r.Field("countTimeFallNormal", countTimeFallNormal);
    r.Field("hideMeshBonus", hideMeshBonus);
    r.Field("overBonusRoad", overBonusRoad);
    r.Field("mesStartBack", mesStartBack);
    r.Field("speedBack", speedBack);
    r.Field("doneBackHero", doneBackHero);
    r.Field("sightCheckBack", sightCheckBack);
    r.Field("handleJumpSkisWall", handleJumpSkisWall);
    r.Field("oldPointBefore", oldPointBefore);
    r.Field("numberLaneOld", numberLaneOld);
    r.Field("numberLaneNew", numberLaneNew);
    r.Field("isFlying", isFlying);
    r.Field("mesFlyBalloon", mesFlyBalloon);
    r.Field("speedFlying", speedFlying);
    r.Field("timeFlying", timeFlying);
    r.Field("runTimeFlying", runTimeFlying);
    r.Field("gravityWorld", gravityWorld);

    // UseSkis changes this form when a board is taken, from runNormal to runSkis or from runMagnet
    // to runSkisMagnet, so its value tells which run the hero is in.
    r.Field("typeAniRun", typeAniRun);
    r.Field("mesAniRunNow", mesAniRunNow);
    r.Field("numSpeedAni", numSpeedAni);
    r.Field("numSpeedAct", numSpeedAct);
    r.Field("aniHero", aniHero);
    r.Field("aniIdleMenu", aniIdleMenu);
    // Board on or off and magnet on or off give 2 x 2 = 4 run clips, in step with the four
    // TypeAniRun values that UseSkis switches between.
    r.Field("aniRunNormal", aniRunNormal);
    r.Field("aniRunMagnet", aniRunMagnet);
    r.Field("aniRunSkis", aniRunSkis);
    r.Field("aniRunSkisMagnet", aniRunSkisMagnet);
    // Jumps also depend on the power shoes, so there are 2 x 2 x 2 = 8 clips here, where the
    // falls, side moves and rolls below have 4 each.
    r.Field("aniJumpNormal", aniJumpNormal);
    r.Field("aniJumpPower", aniJumpPower);
    r.Field("aniJumpMagnet", aniJumpMagnet);
    r.Field("aniJumpMagnetPower", aniJumpMagnetPower);
    r.Field("aniJumpSkis", aniJumpSkis);
    r.Field("aniJumpSkisPower", aniJumpSkisPower);
    r.Field("aniJumpSkisMagnet", aniJumpSkisMagnet);
    r.Field("aniJumpSkisMagnetPower", aniJumpSkisMagnetPower);
    r.Field("aniFallNormal", aniFallNormal);
    r.Field("aniFallMagnet", aniFallMagnet);
    r.Field("aniFallSkis", aniFallSkis);
    r.Field("aniFallSkisMagnet", aniFallSkisMagnet);
    r.Field("aniLeftNormal", aniLeftNormal);
    r.Field("aniLeftMagnet", aniLeftMagnet);
    r.Field("aniLeftSkis", aniLeftSkis);
    r.Field("aniLeftSkisMagnet", aniLeftSkisMagnet);
    r.Field("aniRightNormal", aniRightNormal);
    r.Field("aniRightMagnet", aniRightMagnet);
    r.Field("aniRightSkis", aniRightSkis);
    r.Field("aniRightSkisMagnet", aniRightSkisMagnet);
    r.Field("aniDownNormal", aniDownNormal);
    r.Field("aniDownMagnet", aniDownMagnet);
    r.Field("aniDownSkis", aniDownSkis);
    r.Field("aniDownSkisMagnet", aniDownSkisMagnet);
    // May be empty: UseSkis then plays the run clip instead.
    r.Field("aniCallSkis", aniCallSkis);

    // Clips of every form, menu poses.
    r.Field("aniRunRocket", aniRunRocket);
    r.Field("aniRunRocketMagnet", aniRunRocketMagnet);
    r.Field("aniRunCable", aniRunCable);
    r.Field("aniRunCableMagnet", aniRunCableMagnet);
    // The jumper and bonus runs have a single clip each, while rocket and cable also have a magnet
    // one. Code that picks a clip by form can't count on a magnet version for all of them.
    r.Field("aniRunJumper", aniRunJumper);
    r.Field("aniRunBonus", aniRunBonus);
    r.Field("aniFallRocket", aniFallRocket);
    r.Field("aniFallCable", aniFallCable);
    r.Field("aniFallJumper", aniFallJumper);
    // Side moves in flight are listed for rocket and cable only, each with and without the magnet.
    r.Field("aniLeftRocket", aniLeftRocket);
    r.Field("aniLeftRocketMagnet", aniLeftRocketMagnet);
    r.Field("aniRightRocket", aniRightRocket);
    r.Field("aniRightRocketMagnet", aniRightRocketMagnet);
    r.Field("aniLeftCable", aniLeftCable);
    r.Field("aniLeftCableMagnet", aniLeftCableMagnet);
    r.Field("aniRightCable", aniRightCable);
    r.Field("aniRightCableMagnet", aniRightCableMagnet);
    r.Field("aniMoveUp", aniMoveUp);
    r.Field("aniDriver", aniDriver);
    r.Field("aniActionMenu", aniActionMenu);
    r.Field("aniOhNoMenu", aniOhNoMenu);
    // The spelling "Idel" is part of the name that is looked up. Correcting it in the string alone
    // would cut the entry off from content that uses it.
    r.Field("modelIdelStun", modelIdelStun);
    r.Field("modelIdelWin", modelIdelWin);
    r.Field("modelIdelLose", modelIdelLose);
    r.Field("listObjectHide", listObjectHide);
    r.Field("skisHide", skisHide);

    r.Field("typeCollider", typeCollider);
    r.Field("checkEnterExitCol", checkEnterExitCol);
    // Passed along with every worn model, the board as well as the shoes and the magnet.
    r.Field("codeBody", codeBody);
    // mySkis is the source model handed over when a board is used, and skisNow is what came back
    // for the board being ridden. RemoveSkisItem sets only skisNow to null, so the next board can
    // still be made from mySkis.
    r.Field("mySkis", mySkis);
    r.Field("skisNow", skisNow);

    r.Field("listCollCheck", listCollCheck);
    r.Field("itemCamera", itemCamera);
    r.Field("myHotAirBalloon", myHotAirBalloon);
    // The letter that CountChallengeLetter adds, and below it the letter's place in the order.
    // They belong together: a letter whose index isn't the next one wanted is dropped.
    r.Field("valueChallenge", valueChallenge);
    r.Field("indexChallenge", indexChallenge);
    r.Field("aniMoveDown", aniMoveDown);
    r.Field("aniSideLeft", aniSideLeft);
    r.Field("aniSideRight", aniSideRight);
    // Two sides, each with and without the magnet, make four wall clips for the board.
    r.Field("aniLeftSkisWall", aniLeftSkisWall);
    r.Field("aniRightSkisWall", aniRightSkisWall);
    r.Field("aniLeftSkisWallMagnet", aniLeftSkisWallMagnet);
    r.Field("aniRightSkisWallMagnet", aniRightSkisWallMagnet);
    r.Field("aniDieFront", aniDieFront);
    r.Field("aniDieBack", aniDieBack);
    r.Field("aniDieBackScene", aniDieBackScene);
    r.Field("aniDieCatch", aniDieCatch);

    // From here on the strings are names for delayed calls. A method passed by name to Invoke
    // needs an entry whose string matches that name letter for letter.
    r.Method("MoveLeft", &HeroController::MoveLeft);
    r.Method("MoveRight", &HeroController::MoveRight);
    r.Method("MoveUp", &HeroController::MoveUp);
    r.Method("MoveDown", &HeroController::MoveDown);
    r.Method("UseSkis", &HeroController::UseSkis);
    r.Method("ReStart", &HeroController::ReStart);
    r.Method("ResetItemUse", &HeroController::ResetItemUse);
    r.Method("ResetStatus", &HeroController::ResetStatus);
    r.Method("SetupShowMenu", &HeroController::SetupShowMenu);
    r.Method("CheckCeintBlock", &HeroController::CheckCeintBlock);
    r.Method("UpdateFarEnemy", &HeroController::UpdateFarEnemy);
    // UseSkis asks for this by name to hide the guide panel after the closing text.
    r.Method("RemoveGuide", &HeroController::RemoveGuide);
    r.Method("ColliderObjectSlowSpeed", &HeroController::ColliderObjectSlowSpeed);
    r.Method("RebornSkis", &HeroController::RebornSkis);
    r.Method("HandleBackHero", &HeroController::HandleBackHero);
    r.Method("GetCollWhenBack", &HeroController::GetCollWhenBack);
    r.Method("SetDoneBackHero", &HeroController::SetDoneBackHero);
    r.Method("ShowBoxSaveMe", &HeroController::ShowBoxSaveMe);
    r.Method("ShowPanelCrack", &HeroController::ShowPanelCrack);
    r.Method("SetStopGame", &HeroController::SetStopGame);
    r.Method("SetBackObjectFollow", &HeroController::SetBackObjectFollow);
    r.Method("DestroyBalloon", &HeroController::DestroyBalloon);
    // This one and RemoveMagnetItem take a bool that decides whether the animation changes back,
    // while RemovePowerItem and RemoveXPointItem take nothing. The list therefore holds methods of
    // different signatures.
    r.Method("RemoveSkisItem", &HeroController::RemoveSkisItem);
    r.Method("RemovePowerItem", &HeroController::RemovePowerItem);
    r.Method("RemoveMagnetItem", &HeroController::RemoveMagnetItem);
    r.Method("RemoveXPointItem", &HeroController::RemoveXPointItem);
    // AddXPoint asks for this by name. Without the entry the multiplier would still grow, but its
    // label would not follow after the popup.
    r.Method("UpdateXPoint", &HeroController::UpdateXPoint);
    r.Method("RemoveRocketItem", &HeroController::RemoveRocketItem);
    r.Method("RemoveCableItem", &HeroController::RemoveCableItem);
    r.Method("RemoveJumperItem", &HeroController::RemoveJumperItem);
    r.Method("FlyBalloon", &HeroController::FlyBalloon);
    r.Method("SetFallBalloon", &HeroController::SetFallBalloon);
    r.Method("SetDownBonusRoad", &HeroController::SetDownBonusRoad);
    r.Method("CheckEffectBonusDone", &HeroController::CheckEffectBonusDone);
}

// Only registers the section. The function captures nothing and looks the hero up each time it
// runs, so it keeps no pointer to a hero that may since have been replaced.
void HeroController::AddDumpSection() {
    StateDump::AddSection("hero", [] {
        HeroController* hero = Main();
        // With no hero the section is null rather than an empty object. The value is spelled out
        // as json because both returns of the lambda must have the same type.
        if (!hero) return nlohmann::json(nullptr);
        // The reflected fields come first, and the position and playing clip, which are not among
        // them, are added to the same object.
        nlohmann::json out = StateDump::Fields(*hero);
        out["position"] = {hero->transform()->position().x, hero->transform()->position().y,
                           hero->transform()->position().z};
        // The clip playing now, or null once a clip played once has ended.
        const bool playing = !hero->ClipNow().empty() && !hero->ClipFinished();
        // An empty clip name and a finished clip both give null, so a reader needs only one test.
        // Both sides are turned into json to give the conditional a single type.
        out["aniPlaying"] = playing ? nlohmann::json(hero->ClipNow()) : nlohmann::json(nullptr);
        CameraController* cam = CameraController::OnMainCamera();
        // The whole camera object is assigned before its position is added. The other way round,
        // this assignment would wipe the position out.
        out["camera"] = cam ? StateDump::Fields(*cam) : nlohmann::json(nullptr);
        // Without a main camera the entry stays null, and there is no transform to read a position
        // from.
        if (cam) {
            const glm::vec3 p = cam->transform()->position();
            out["camera"]["position"] = {p.x, p.y, p.z};
        }
        return out;
    });
}

}  // namespace rw
