# The names of the data texts built into the library, in the order in which
# the table of data texts registers them. Each name is a file of rulekeep/data.
set(RULEKEEP_STATIC_DATA_NAMES
  # Campaign opponent decks: missions 1-4 with encounters 1-4, mission 5 with 1-6.
  C1M1E1_Opponent.txt C1M1E2_Opponent.txt C1M1E3_Opponent.txt C1M1E4_Opponent.txt
  C1M2E1_Opponent.txt C1M2E2_Opponent.txt C1M2E3_Opponent.txt C1M2E4_Opponent.txt
  C1M3E1_Opponent.txt C1M3E2_Opponent.txt C1M3E3_Opponent.txt C1M3E4_Opponent.txt
  C1M4E1_Opponent.txt C1M4E2_Opponent.txt C1M4E3_Opponent.txt C1M4E4_Opponent.txt
  C1M5E1_Opponent.txt C1M5E2_Opponent.txt C1M5E3_Opponent.txt C1M5E4_Opponent.txt
  C1M5E5_Opponent.txt C1M5E6_Opponent.txt
  # Card documents.
  cards_b01.xml cards_b01_1.xml cards_b01_2.xml cards_b01_3.xml
  cards_npl.xml cards_rew.xml
  cards_s01.xml cards_s01_1.xml cards_s01_2.xml cards_s01_3.xml
  cards_s02.xml cards_s02_1.xml cards_s02_2.xml cards_s02_3.xml
  cards_s03.xml cards_s03_1.xml cards_s03_2.xml cards_s03_3.xml
  cards_s04.xml cards_s04_1.xml cards_s04_2.xml cards_s04_3.xml
  # The card set list.
  cards_set.txt
  # Tutorial campaign decks: for each encounter the player's deck, then the opponent's.
  deckC1M0E1.txt deckC1M0E1AI.txt deckC1M0E2.txt deckC1M0E2AI.txt
  deckC1M0E3.txt deckC1M0E3AI.txt deckC1M0E4.txt deckC1M0E4AI.txt
  deckC1M0E5.txt deckC1M0E5AI.txt deckC1M0E6.txt deckC1M0E6AI.txt
  # Tutorial campaign scripts: the tutor's moves in the scripted encounters.
  C1M0E1_Script.txt C1M0E2_Script.txt C1M0E4_Script.txt
  # Mission decks.
  deckMission1.txt deckMission1AI.txt deckMission2.txt deckMission2AI.txt
  # Campaigns, missions and encounters.
  missionlist.xml
  MissionZero_deck1.txt MissionZero_deck2.txt
  # Rule sets.
  rules.xml
  # Starter decks.
  starter1.txt starter2.txt starter3.txt starter4.txt starter5.txt starter6.txt
  # Tutorial steps.
  tutorials.xml tutorials_1.xml
  # Word lists, one per language, and the character-equivalence list.
  english.txt equivalence.txt french.txt german.txt italian.txt polish.txt spanish.txt)
