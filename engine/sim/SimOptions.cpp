/*
 * Turns the argument list into one SimOptions. Parse walks the list once, left to right; an option
 * that needs a value pulls in the next argument, checks it and stores it, and the first fault ends
 * the walk with a reason in the error text. Options not given keep the defaults set in the struct.
 * Only the form of values is checked here: SimSession later reads the script, interprets the clock
 * and opens the folders.
 */
#include "sim/SimOptions.h"

#include "core/TextForm.h"

namespace engine {

const char* SimOptions::Usage() {
  // A raw string, so line breaks, spaces and quotes are printed as typed. The defaults, ranges and
  // exit codes in it are plain text: a change in SimOptions, Parse, SimExit or the 10 second
  // fallback in SimSession has to be repeated here.
  return R"(usage: vantor sim [options]
Runs the game headless, driven by an input script, and writes a trace of what happened.

  --save-dir DIR         save folder (default: a fresh temporary folder; the player's own
                         save is never touched)
  --content DIR          extra content folder searched before the game's own (repeatable)
  --mode MODE            game mode to start in: normal, pvp, special or stealth
  --set-int KEY=N        seed an int preference before start (repeatable)
  --set-string KEY=TEXT  seed a string preference before start (repeatable)
  --remote NAME=VALUE    a value the remote configuration service reports (repeatable)
  --service NAME=VALUE   how an outside-service stand-in behaves (repeatable; every name
                         is in docs/engine/services.md), e.g. remote.fetch=failure,success
                         remote.dependency=missing ads.fill=0..1 ads.load_failures=N
                         ads.display_fails=true ads.close=before_reward ads.video_seconds=S
                         consent.required=true consent.form_error=true consent.ads_allowed=false
                         review.request_error=internal_error review.launch_error=store_not_found
                         review.store_page=https://...
  --offline              start without network reachability
  --seed N               seed of the gameplay random source (default 1)
  --fps N                frames per second of simulated time (default 60)
  --screen WxH           screen size in pixels (default 540x960)
  --clock ISO-8601       start moment of the wall clock, e.g. 2026-12-24T09:00:00
  --seconds S            run for S seconds of real time (default 10)
  --frames N             run for N frames instead
  --skip-boot            skip the boot bar (its persistent objects are still made)
  --debug-draw           draw the physics colliders, contacts and rays in shots
  --profile              time every component type and system; the table goes to stderr
  --script FILE          input script, JSON lines with "t" in real seconds since start:
                           {"t":1.0,"press":[270,600]}  {"t":1.2,"move":[200,500]}
                           {"t":1.5,"release":true}     {"t":3.0,"click":"HomeScreen/btnPlay"}
                           {"t":5.0,"online":true}
                         Positions are pixels, origin bottom-left, y up.
  --trace FILE|-         write the trace as JSON lines (to stdout with -)
  --shot SECONDS:FILE    write the frame at that time as a PNG (repeatable)
  --help                 this text

Exit code 0 when the run went as scripted; otherwise non-zero with a one-line reason on
stderr (2 bad arguments, 3 bad script, 4 content that fails to load, 5 a scripted click
that could not be made).
)";
}

namespace {

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". An empty value ("a=") is
// accepted, an empty key ("=b") is not. On false both outputs are left as they were.
bool SplitPair(const std::string& text, std::string& key, std::string& value) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  key = text.substr(0, eq);
  value = text.substr(eq + 1);
  return true;
}

}  // namespace

// On failure the output is not rolled back: it keeps what earlier options stored, and for --fps
// and --screen possibly the rejected number too, so a caller must not use it after false.
bool SimOptions::Parse(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it stands, even one starting with a dash, which is what lets
    // "--trace -" name stdout.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Moves the loop's own index, so the value is not read again as an option on the next pass.
      out = args[++i];
      return true;
    };
    std::string v, key, text;
    if (a == "--help" || a == "-h") {
      // The walk goes on after --help, so a bad argument later in the list still fails instead of
      // showing the help.
      o.help = true;
    } else if (a == "--save-dir") {
      if (!value(o.saveDir)) return false;
    } else if (a == "--content") {
      if (!value(v)) return false;
      o.contentDirs.push_back(v);
    } else if (a == "--mode") {
      if (!value(v)) return false;
      // An empty mode is refused here; it stays empty only when the option is absent.
      if (v != "normal" && v != "pvp" && v != "special" && v != "stealth") {
        error = "--mode must be normal, pvp, special or stealth, not '" + v + "'";
        return false;
      }
      o.mode = v;
    } else if (a == "--set-int") {
      if (!value(v)) return false;
      int n = 0;
      if (!SplitPair(v, key, text) || !ParseInt(text, n)) {
        error = "--set-int wants KEY=N with an integer N, not '" + v + "'";
        return false;
      }
      // Repeated keys are all kept, in command-line order. SimSession applies them in that order,
      // so for "--set-int a=1 --set-int a=2" the second is set last.
      o.setInts.emplace_back(key, n);
    } else if (a == "--set-string") {
      if (!value(v)) return false;
      if (!SplitPair(v, key, text)) {
        error = "--set-string wants KEY=TEXT, not '" + v + "'";
        return false;
      }
      o.setStrings.emplace_back(key, text);
    } else if (a == "--remote") {
      if (!value(v)) return false;
      if (!SplitPair(v, key, text)) {
        error = "--remote wants NAME=VALUE, not '" + v + "'";
        return false;
      }
      o.remotes.emplace_back(key, text);
    } else if (a == "--service") {
      if (!value(v)) return false;
      if (!SplitPair(v, key, text)) {
        error = "--service wants NAME=VALUE, not '" + v + "'";
        return false;
      }
      o.services.emplace_back(key, text);
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      // Parsed as signed, so that "-1" can be refused before the cast would turn it into a huge
      // unsigned seed.
      int64_t n = 0;
      if (!ParseInt(v, n) || n < 0) {
        error = "--seed wants a non-negative integer, not '" + v + "'";
        return false;
      }
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--fps") {
      if (!value(v)) return false;
      // At least 1, because SimSession divides by this number to get the length of a frame.
      if (!ParseInt(v, o.fps) || o.fps < 1 || o.fps > 1000) {
        error = "--fps wants an integer from 1 to 1000, not '" + v + "'";
        return false;
      }
    } else if (a == "--screen") {
      if (!value(v)) return false;
      auto x = v.find('x');
      // The order of the tests matters: the missing 'x' is caught before its position is used, and
      // the limits are compared only once both numbers have parsed. "540x960" has its 'x' at 3,
      // giving "540" and "960".
      if (x == std::string::npos || !ParseInt(v.substr(0, x), o.screenWidth) ||
          !ParseInt(v.substr(x + 1), o.screenHeight) || o.screenWidth < 16 ||
          o.screenHeight < 16 || o.screenWidth > 8192 || o.screenHeight > 8192) {
        error = "--screen wants WxH from 16 to 8192 pixels, e.g. 540x960, not '" + v + "'";
        return false;
      }
    } else if (a == "--clock") {
      if (!value(o.clock)) return false;
    } else if (a == "--seconds") {
      if (!value(v)) return false;
      double s = 0;
      // Written as !(s >= 0) rather than s < 0 so that NaN is refused as well, since comparisons
      // with NaN are false.
      if (!ParseDouble(v, s) || !(s >= 0) || s > 86400) {
        error = "--seconds wants a number of seconds from 0 to 86400, not '" + v + "'";
        return false;
      }
      o.seconds = s;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      int64_t n = 0;
      if (!ParseInt(v, n) || n < 0 || n > 100000000) {
        error = "--frames wants a non-negative integer, not '" + v + "'";
        return false;
      }
      // Zero is a real choice here, a run with no frames, and differs from leaving the option out,
      // which falls back to the seconds.
      o.frames = n;
    } else if (a == "--skip-boot") {
      o.skipBoot = true;
    } else if (a == "--debug-draw") {
      o.debugDraw = true;
    } else if (a == "--profile") {
      o.profile = true;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--trace") {
      if (!value(o.trace)) return false;
    } else if (a == "--shot") {
      if (!value(v)) return false;
      auto colon = v.find(':');
      SimShot shot;
      // The first colon separates time from file, so "1.5:a:b.png" means 1.5 seconds and
      // "a:b.png". The last test refuses an empty file name, as in "1.5:".
      if (colon == std::string::npos || !ParseDouble(v.substr(0, colon), shot.seconds) ||
          !(shot.seconds >= 0) || colon + 1 >= v.size()) {
        error = "--shot wants SECONDS:FILE.png, not '" + v + "'";
        return false;
      }
      shot.file = v.substr(colon + 1);
      o.shots.push_back(shot);
    } else {
      error = "unknown option '" + a + "' (see vantor sim --help)";
      return false;
    }
  }
  // Tested after the loop, so the order of the two options is irrelevant. It looks at presence,
  // not value: "--seconds 0 --frames 0" is refused too.
  if (o.seconds && o.frames) {
    error = "--seconds and --frames cannot both be given";
    return false;
  }
  return true;
}

}  // namespace engine
