// Playing a tune's MIDI file with FluidSynth in WebAssembly (js-synthesizer),
// loaded the first time something is played, with a General MIDI
// SoundFont: the page's own (from a host) or one that the user picks.
//   toneSound.play(midiBytes, fromTick, onTick) / stop()
//   toneSound.useSoundFont(arrayBuffer, name)
//   toneSound.render(midiBytes, sampleRate) -> Float32Array of the left channel
"use strict";
(function () {
  const SOUNDFONT = "soundfont/TimGM6mb.sf2";
  let engine = null;  // the synthesizer's scripts, loaded once
  let soundFont = null;  // {bytes, name}
  let context = null;
  let output = null;  // {synth, node, font}: the synthesizer that plays aloud
  let live = null;  // {synth, timer, onEnd}: what it plays now

  // The single-file build carries the scripts inline (not run until
  // needed); the folder build has them beside the page.
  function loadScript(name) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      const inline = document.getElementById("inline-" + name.replace(/\W/g, "-"));
      script.src = inline ? URL.createObjectURL(new Blob([inline.textContent], { type: "text/javascript" })) : "vendor/" + name;
      script.onload = resolve;
      script.onerror = () => reject(new Error("cannot load the synthesizer (" + name + ")"));
      document.head.appendChild(script);
    });
  }

  function loadEngine() {
    if (!engine)
      engine = loadScript("libfluidsynth.js")
        .then(() => loadScript("js-synthesizer.js"))
        .then(() => window.JSSynth.waitForReady());
    return engine;
  }

  async function ensureSoundFont() {
    if (soundFont) return soundFont;
    let response;
    try {
      response = await fetch(SOUNDFONT);
    } catch (error) {
      response = null;
    }
    if (!response || !response.ok)
      throw new Error("no SoundFont: pick one with “SoundFont…” (a page opened from the disk cannot read the one beside it)");
    soundFont = { bytes: await response.arrayBuffer(), name: "TimGM6mb" };
    return soundFont;
  }

  async function newSynth(sampleRate) {
    await loadEngine();
    const font = await ensureSoundFont();
    const synth = new window.JSSynth.Synthesizer();
    synth.init(sampleRate);
    await synth.loadSFont(font.bytes.slice(0));
    return synth;
  }

  function copy(bytes) {
    return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
  }

  // One synthesizer for the page, connected to the sound card from the
  // first Play on, its SoundFont loaded once: a later Play only hands the
  // player a MIDI file.
  async function liveSynth() {
    if (!context) context = new AudioContext({ latencyHint: "interactive" });
    if (context.state === "suspended") await context.resume();
    if (!output || output.font !== soundFont) {
      if (output) {
        output.node.disconnect();
        output.synth.close();
        output = null;
      }
      const synth = await newSynth(context.sampleRate);
      const node = synth.createAudioNode(context, 1024);
      node.connect(context.destination);
      output = { synth, node, font: soundFont };
    }
    return output.synth;
  }

  function stop() {
    if (!live) return;
    const ending = live;
    live = null;
    clearInterval(ending.timer);
    ending.synth.stopPlayer();
    ending.synth.midiAllSoundsOff();
    if (ending.onEnd) ending.onEnd();
  }

  async function play(midi, fromTick, onTick, onEnd) {
    stop();
    const synth = await liveSynth();
    await synth.resetPlayer();
    await synth.addSMFDataToPlayer(copy(midi));
    const session = { synth, onEnd, timer: 0 };
    live = session;
    if (fromTick > 0) synth.seekPlayer(fromTick);
    await synth.playPlayer();
    session.timer = setInterval(async () => {
      if (live !== session) return;
      if (!synth.isPlayerPlaying()) {
        stop();
        return;
      }
      if (onTick) onTick(await synth.retrievePlayerCurrentTick());
    }, 30);
  }

  // The tune rendered without a sound card, as fast as it computes: the
  // left channel at the sample rate given, until the player ends.
  async function render(midi, sampleRate) {
    const synth = await newSynth(sampleRate);
    await synth.addSMFDataToPlayer(copy(midi));
    await synth.playPlayer();
    // The player moves on once per block: small blocks keep its times.
    const block = 64;
    const chunks = [];
    const left = new Float32Array(block);
    const right = new Float32Array(block);
    for (let guard = 0; guard < sampleRate * 600 / block; guard++) {
      synth.render([left, right]);
      chunks.push(left.slice());
      if (!synth.isPlayerPlaying()) break;
    }
    synth.close();
    const out = new Float32Array(chunks.length * block);
    chunks.forEach((chunk, i) => out.set(chunk, i * block));
    return out;
  }

  window.toneSound = {
    play,
    stop,
    render,
    playing: () => live !== null,
    // The node that the page's sound leaves through (for measuring it).
    output: () => (output ? output.node : null),
    context: () => context,
    useSoundFont(bytes, name) {
      soundFont = { bytes, name };
    },
    soundFontName: () => (soundFont ? soundFont.name : null),
    // A note straight to the synthesizer that plays aloud, until stop().
    noteOn() {
      output.synth.midiNoteOn(0, 60, 100);
      live = { synth: output.synth, timer: 0, onEnd: null };
    },
  };
})();
