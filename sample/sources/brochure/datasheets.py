#!/usr/bin/env python3
"""Writes the brochure's data sheet pages as SVG: three made-up chemicals, sixteen chapters, English and Norwegian.
Usage: datasheets.py OUTPUT_FOLDER. tools/scripts/render-media renders them into resources/safety/Images/."""
import sys
from pathlib import Path
from xml.sax.saxutils import escape

CHAPTERS = {
    "english": ["Identification", "Hazards identification", "Composition and ingredients", "First-aid measures",
                "Fire-fighting measures", "Accidental release measures", "Handling and storage",
                "Exposure controls and personal protection", "Physical and chemical properties",
                "Stability and reactivity", "Toxicological information", "Ecological information",
                "Disposal considerations", "Transport information", "Regulatory information", "Other information"],
    "norwegian": ["Identifikasjon", "Fareidentifikasjon", "Sammensetning og stoffer", "Førstehjelpstiltak",
                  "Tiltak ved brannslukking", "Tiltak ved utilsiktet utslipp", "Håndtering og lagring",
                  "Eksponeringskontroll og personlig verneutstyr", "Fysiske og kjemiske egenskaper",
                  "Stabilitet og reaktivitet", "Toksikologiske opplysninger", "Økologiske opplysninger",
                  "Disponering", "Transportopplysninger", "Opplysninger om regelverk", "Andre opplysninger"],
}

CHEMICALS = {
    "Brisol": {"colour": "#2447C6", "english": ("Brisol degreaser", "a solvent degreaser for machine parts",
                                                "flammable liquid and vapour", "clear, colourless liquid"),
               "norwegian": ("Brisol avfetting", "et løsemiddel for avfetting av maskindeler",
                             "brannfarlig væske og damp", "klar, fargeløs væske")},
    "Kalvex": {"colour": "#12794A", "english": ("Kalvex floor cleaner", "an alkaline cleaner for warehouse floors",
                                                "causes serious eye irritation", "green liquid, smells of pine"),
               "norwegian": ("Kalvex gulvrens", "et alkalisk rengjøringsmiddel for lagergulv",
                             "gir alvorlig øyeirritasjon", "grønn væske, lukter furu")},
    "Tarnit": {"colour": "#C02B3A", "english": ("Tarnit rust remover", "an acid gel that removes rust from racks",
                                                "causes severe skin burns", "pink gel, sharp smell"),
               "norwegian": ("Tarnit rustfjerner", "en syregel som fjerner rust fra reoler",
                             "gir alvorlige etseskader på huden", "rosa gel, skarp lukt")},
}

BODY = {
    "english": [
        ["Product: {name}", "Use: {use}", "Supplier: Brisholt Supply, Storgata 1", "Emergency: call 113"],
        ["Main hazard: {hazard}", "Signal word: Warning", "Keep away from children"],
        ["A made-up mixture for training only", "Active part: 5 to 15 %", "Water and helpers: the rest"],
        ["Eyes: rinse with water for 15 minutes", "Skin: wash with soap and water", "Swallowed: do not vomit"],
        ["Use foam, powder or carbon dioxide", "Do not use a strong jet of water", "Cool closed containers"],
        ["Stop the leak if it is safe", "Soak up with sand or binder", "Keep out of drains"],
        ["Keep the container closed", "Store cool and dry, below 25 °C", "Never in aisles or exits"],
        ["Wear gloves and goggles", "Use in a place with fresh air", "Wash hands after use"],
        ["Appearance: {looks}", "Boiling point: about 100 °C", "Dissolves in water"],
        ["Stable when stored as told", "Keep away from strong acids", "Keep away from heat"],
        ["May irritate eyes and skin", "Breathing vapour may cause dizziness", "No known long-term effects"],
        ["Harmful to fish in large amounts", "Breaks down in nature", "Do not pour into the ground"],
        ["Hand in at the hazardous waste station", "Empty containers go with plastic", "Never mix with other waste"],
        ["Not dangerous goods in small packs", "Carry upright and closed", "Keep apart from food"],
        ["Made up for this training course", "Follow the company's own rules", "Ask your safety officer"],
        ["Version 1, for training only", "Read the whole sheet before use", "Questions: ask your foreman"],
    ],
    "norwegian": [
        ["Produkt: {name}", "Bruk: {use}", "Leverandør: Brisholt Supply, Storgata 1", "Nødnummer: ring 113"],
        ["Hovedfare: {hazard}", "Varselord: Advarsel", "Oppbevares utilgjengelig for barn"],
        ["En oppdiktet blanding, bare til opplæring", "Virkestoff: 5 til 15 %", "Vann og hjelpestoffer: resten"],
        ["Øyne: skyll med vann i 15 minutter", "Hud: vask med såpe og vann", "Svelget: ikke fremkall brekning"],
        ["Bruk skum, pulver eller karbondioksid", "Ikke bruk kraftig vannstråle", "Kjøl lukkede beholdere"],
        ["Stans lekkasjen hvis det er trygt", "Sug opp med sand eller bindemiddel", "Hold unna sluk"],
        ["Hold beholderen lukket", "Lagres kjølig og tørt, under 25 °C", "Aldri i ganger eller nødutganger"],
        ["Bruk hansker og vernebriller", "Bruk der det er frisk luft", "Vask hendene etter bruk"],
        ["Utseende: {looks}", "Kokepunkt: omtrent 100 °C", "Løses i vann"],
        ["Stabil når den lagres som beskrevet", "Hold unna sterke syrer", "Hold unna varme"],
        ["Kan irritere øyne og hud", "Damp kan gi svimmelhet", "Ingen kjente langtidsvirkninger"],
        ["Skadelig for fisk i store mengder", "Brytes ned i naturen", "Ikke hell ut i grunnen"],
        ["Leveres som farlig avfall", "Tomme beholdere går til plast", "Bland aldri med annet avfall"],
        ["Ikke farlig gods i små pakninger", "Bæres stående og lukket", "Holdes atskilt fra mat"],
        ["Laget for dette kurset", "Følg bedriftens egne regler", "Spør verneombudet"],
        ["Versjon 1, bare til opplæring", "Les hele databladet før bruk", "Spørsmål: spør formannen"],
    ],
}

HEADER = {"english": "Safety data sheet", "norwegian": "Sikkerhetsdatablad"}
FOOTER = {"english": "Chapter {n} of 16", "norwegian": "Kapittel {n} av 16"}
WIDTH, HEIGHT = 540, 764


def page(chemical, language, chapter):
    data = CHEMICALS[chemical]
    name, use, hazard, looks = data[language]
    title = CHAPTERS[language][chapter - 1]
    lines = [line.format(name=name, use=use, hazard=hazard, looks=looks) for line in BODY[language][chapter - 1]]
    text = []
    y = 262
    for line in lines:
        text.append(f'<circle cx="52" cy="{y - 6}" r="5" fill="{data["colour"]}"/>'
                    f'<text x="70" y="{y}" font-size="17">{escape(line)}</text>')
        y += 44
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}"
  font-family="Inter" fill="#161B2B">
  <rect width="{WIDTH}" height="{HEIGHT}" fill="#FFFFFF"/>
  <rect width="{WIDTH}" height="112" fill="{data["colour"]}"/>
  <text x="36" y="50" font-size="16" fill="#FFFFFF" opacity="0.85">{escape(HEADER[language])}</text>
  <text x="36" y="84" font-size="26" font-weight="bold" fill="#FFFFFF">{escape(name)}</text>
  <text x="36" y="168" font-size="44" font-weight="bold" fill="{data["colour"]}">{chapter}</text>
  <text x="36" y="206" font-size="21" font-weight="bold">{escape(title)}</text>
  <rect x="36" y="222" width="468" height="2" fill="#DDE3F0"/>
  {"".join(text)}
  <rect x="36" y="{HEIGHT - 64}" width="468" height="2" fill="#DDE3F0"/>
  <text x="36" y="{HEIGHT - 32}" font-size="14" fill="#5B6478">{escape(FOOTER[language].format(n=chapter))}</text>
  <text x="{WIDTH - 36}" y="{HEIGHT - 32}" font-size="14" fill="#5B6478" text-anchor="end">Brisholt</text>
</svg>
'''


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for chemical in CHEMICALS:
        for language, part in (("english", "EN"), ("norwegian", "NO")):
            for chapter in range(1, 17):
                (folder / f"Datablad_{part}_{chemical}_{chapter}.svg").write_text(page(chemical, language, chapter))


if __name__ == "__main__":
    main()
